# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by `cpack -G DEB` from the install rules. Library dependencies come
# from dpkg-shlibdeps; what the program loads at run time is named here: the GStreamer plugins
# the camera and the sounds need, Qt's platform plugins, the Chinese interface's font, and the
# GIF library of the emoticon writer (named even while the linker leaves it out).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemrapaizhao)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zemra")
set(CPACK_PACKAGE_CONTACT "${ZEMRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "webcam photo booth with effects, scenes and emoticons")
set(CPACK_PACKAGE_DESCRIPTION
    "Zemra拍照 turns a webcam into a photo booth: a live, tunable camera picture
with colour effects and scenes laid over it, single photos after a countdown,
four-shot series with a contact sheet, and small animated GIF emoticons.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libgif7, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-qpa-plugins, fonts-wqy-microhei, gstreamer1.0-pulseaudio | gstreamer1.0-alsa")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

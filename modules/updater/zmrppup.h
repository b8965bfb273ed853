// SPDX-License-Identifier: GPL-3.0-or-later
/* The updater module (libzmrppup.so): a plug-in the program loads at run time and calls through
 * the five exports below, resolved by name. Plain C, no library types cross it; strings are
 * zero-terminated UTF-16.
 *
 * Where it asks: the address of an update manifest, the key "manifest" of the section [Updater]
 * in the program's config.ini (read, never written). Without one, no request leaves the machine.
 *
 * The manifest is UTF-8 text of "key = value" lines under a line "[update]"; blank lines and
 * lines starting with '#' or ';' are skipped, unknown keys are ignored, keys are case-blind:
 *
 *     [update]
 *     version = 1.2.0.0                (1 to 4 dotted numbers, each 0..65535)
 *     setup = zemrapaizhao_1.2.0.0_amd64.deb   (http/https, or relative to the manifest)
 *     size = 12582912                  (bytes, 1..2147483647)
 *     sha256 = 64 hexadecimal digits
 *     details = https://example.org/1.2.html   (optional page with the details)
 *     improvement = one line of the list of improvements   (repeatable, in order)
 *
 * A version is newer when its dotted numbers, compared one by one (missing ones count as 0),
 * exceed the program's. A manifest with a missing, repeated or bad value offers nothing.
 * tools/updatemanifest writes one for a setup file.
 *
 * A download goes to the given setup path through "<setup path>.part"; only a file whose size and
 * SHA-256 match the manifest is renamed into place and reported finished. Anything else is
 * deleted and reported as ZMR_STATUS_FAILED: nothing unverified is ever left to start.
 */
#ifndef ZMRPPUP_H
#define ZMRPPUP_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
typedef char16_t ZmrChar;
#else
#include <uchar.h>
typedef char16_t ZmrChar;
#endif

/* Posted to the window given to Check once the check has finished (whatever it found). */
#define ZMR_WM_UPDATE_CHECKED 0x1D78

/* Status codes of ZmrDownloadCallback.OnStatus. */
#define ZMR_STATUS_CONNECTING 2
#define ZMR_STATUS_BEGIN_DOWNLOAD 4
#define ZMR_STATUS_DOWNLOADING 5  /* progress = bytes received, progressMax = bytes in all */
#define ZMR_STATUS_END_DOWNLOAD 6 /* the setup file is complete and verified */
#define ZMR_STATUS_NO_NETWORK ((int32_t)0x800C000Bu) /* the host could not be reached */
#define ZMR_STATUS_FAILED 2001 /* any other failure; nothing is left at the setup path */

/* ZmrUpdateInfo.status when a newer version is offered. */
#define ZMR_UPDATE_AVAILABLE 2
#define ZMR_UPDATE_INFO_SIZE 4240

/* What State fills: 4240 bytes, integers little-endian, each string zero-terminated (a longer
 * list of improvements is cut at a line). Unused bytes are zero. */
typedef struct ZmrUpdateInfo {
    uint32_t size; /* set to ZMR_UPDATE_INFO_SIZE by the caller */
    uint32_t reserved1;
    int32_t status; /* ZMR_UPDATE_AVAILABLE, or 0: nothing to offer */
    uint8_t reserved2[524];
    /* Improvements, one per line; a line break is written as a backslash and the letter n. */
    ZmrChar improvements[1044];
    ZmrChar version[20];
    ZmrChar setupUrl[260];
    ZmrChar detailsUrl[528];
} ZmrUpdateInfo;

/* The "window" the program gives Check: where the module posts ZMR_WM_UPDATE_CHECKED, and what
 * it needs to know about the program. The struct and its strings are read during the call only;
 * context must stay valid until release has been called. */
typedef struct ZmrWindow {
    uint32_t size; /* sizeof(ZmrWindow) */
    void* context;
    /* Queues the message for the window's thread and returns at once; any thread may call it.
     * 0 when the window is gone (the message is dropped). */
    int (*post)(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam);
    /* Called exactly once for every Check given this struct, after the module's last post
     * (possibly before Check returns). */
    void (*release)(void* context);
    const ZmrChar* programVersion; /* the program's own dotted version, e.g. u"1.0.0.1" */
    const ZmrChar* configPath;     /* the program's config.ini; NULL: no manifest address */
} ZmrWindow;

/* Receives the status of a download on the module's download thread. */
typedef struct ZmrDownloadCallback {
    void* context;
    int (*OnStatus)(void* context, int32_t progress, int32_t progressMax, int32_t statusCode);
} ZmrDownloadCallback;

/* The handle of a download thread, owned by whoever called Download. */
typedef struct ZmrThread ZmrThread;
struct ZmrThread {
    /* 1 once the thread has ended (waiting for it up to timeoutMs), else 0. */
    int (*wait)(ZmrThread* thread, uint32_t timeoutMs);
    /* Gives the handle back. No OnStatus call starts after close returns (one under way is
     * waited for); a thread still running goes on to its end by itself. */
    void (*close)(ZmrThread* thread);
};

#if defined(ZMRPPUP_BUILDING)
#define ZMR_EXPORT __attribute__((visibility("default")))
#else
#define ZMR_EXPORT
#endif

/* Starts one check in the background (reserved: pass 1). Returns 1 when a check was started,
 * 0 when none was (no manifest address, one already under way, bad arguments). */
ZMR_EXPORT int Check(int reserved, const ZmrWindow* window);
/* Kept for the program's table of exports; does nothing and returns 0. */
ZMR_EXPORT int Update(int reserved);
/* Fills info with the result of the last finished check; 0 when info is NULL or its size field
 * is not ZMR_UPDATE_INFO_SIZE, else 1. */
ZMR_EXPORT int State(int reserved, ZmrUpdateInfo* info);
/* Downloads the offered setup file from url (the setupUrl of State) to setupPath on a thread of
 * its own, reporting to callback (the struct is copied). NULL when an argument is missing or a
 * download is already running. A url other than the one offered is reported as failed. */
ZMR_EXPORT ZmrThread* Download(int reserved, const ZmrChar* url, const ZmrChar* setupPath,
                               const ZmrDownloadCallback* callback);
/* Asks the running download to stop; its thread ends promptly, its partial file deleted, with no
 * further status. Returns 1 when a download was running. */
ZMR_EXPORT int StopDownload(int reserved);

typedef int (*ZmrCheckFn)(int, const ZmrWindow*);
typedef int (*ZmrUpdateFn)(int);
typedef int (*ZmrStateFn)(int, ZmrUpdateInfo*);
typedef ZmrThread* (*ZmrDownloadFn)(int, const ZmrChar*, const ZmrChar*,
                                    const ZmrDownloadCallback*);
typedef int (*ZmrStopDownloadFn)(int);

#ifdef __cplusplus
} /* extern "C" */
static_assert(sizeof(ZmrUpdateInfo) == ZMR_UPDATE_INFO_SIZE, "UpdateInfo is 4240 bytes");
static_assert(offsetof(ZmrUpdateInfo, status) == 8);
static_assert(offsetof(ZmrUpdateInfo, improvements) == 536);
static_assert(offsetof(ZmrUpdateInfo, version) == 2624);
static_assert(offsetof(ZmrUpdateInfo, setupUrl) == 2664);
static_assert(offsetof(ZmrUpdateInfo, detailsUrl) == 3184);
#else
_Static_assert(sizeof(ZmrUpdateInfo) == ZMR_UPDATE_INFO_SIZE, "UpdateInfo is 4240 bytes");
_Static_assert(offsetof(ZmrUpdateInfo, improvements) == 536, "improvements at 536");
_Static_assert(offsetof(ZmrUpdateInfo, version) == 2624, "version at 2624");
_Static_assert(offsetof(ZmrUpdateInfo, setupUrl) == 2664, "setup address at 2664");
_Static_assert(offsetof(ZmrUpdateInfo, detailsUrl) == 3184, "details address at 3184");
#endif

#endif /* ZMRPPUP_H */

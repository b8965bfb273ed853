// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CCaptureWnd;
class CVorelHtmlView;

// Starts the gallery's browser once the preview has painted its first camera frame: bringing up
// the web engine takes the UI thread for a while, and the live picture comes first. (Without a
// camera the main window starts the gallery when the camera's start has failed.) With
// ZEMRA_REPORT_FIRST_FRAME=1 it prints "zemra: gallery started, UI thread held <n> ms".
void StartGalleryAfterFirstFrame(CCaptureWnd* preview, CVorelHtmlView* gallery);

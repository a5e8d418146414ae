// The window's messages: the close button, the end signals (SIGTERM, SIGINT)
// and the events that concern the pads and the shown picture. Answered to the
// outside-answers seam through devices.h.
#pragma once

// A real window's start: SIGTERM and SIGINT end the program as the close
// button does.
void InstallEndSignals();
// A SIGTERM or SIGINT came since the start (or the last reset).
bool EndSignalReceived();
void ResetWindowEvents();

// The window came to the front or left it (window.cpp): the pointer is
// confined to it, as asked, only while it is in front.
void WindowFocusChanged(bool focused);

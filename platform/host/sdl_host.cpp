// SdlHost: the real window, events, audio device and message box (being written).

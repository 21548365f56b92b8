#pragma once
// The program's message queue: messages the program posts to itself (quit, close, the music's
// end-of-tune notice) ahead of the host's input and window messages.
#include "platform/host/host.h"

// Posts a message; safe to call from any thread (the music's notice comes from the audio
// thread).
void PostAppMessage(const zv::Message& message);
void PostQuitMessage(int exitCode);
// Takes the next message: posted ones first, then the host's. False when none is waiting.
bool PeekAppMessage(zv::Message& out);
void ClearAppMessages();

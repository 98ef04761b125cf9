#pragma once
// The system's limits on files, met with an error the user can read instead
// of a program that ends. One file a system implements it.

namespace Files {

// From now on a write past the system's file-size limit fails with an error
// (EFBIG) instead of ending the program by a signal. Called at start-up.
void failWritesPastTheSizeLimit() noexcept;

// True when `count` more files could be opened now. Qt's dialogs, threads
// and window-system buffers open files of their own, and some of them end
// the program when they cannot.
bool canOpen(int count) noexcept;

} // namespace Files

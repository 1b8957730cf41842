#pragma once

// Ends the program with `status` once everything it keeps is saved and
// closed: the settings written, the files closed, every object of main's
// own gone.
//
// On Windows the process then ends at once, without the unloading of the
// libraries that ExitProcess would do: there the C++ runtime deletes its
// thread key, which waits on a lock of the thread library (winpthreads) for
// threads that have long ended; after the history's worker threads had run,
// that wait never returned and the test programs, which end as the program
// does, never ended. Nothing is lost by
// skipping it: the standard streams are flushed first, and the system closes
// the handles. Elsewhere this is std::exit.
[[noreturn]] void endProcess(int status);

// The last word of a main whose objects are all gone:
// `return mainEnds(run(argc, argv));` ends there on Windows as above and
// returns the status elsewhere.
inline int mainEnds(int status)
{
#ifdef _WIN32
    endProcess(status);
#else
    return status;
#endif
}

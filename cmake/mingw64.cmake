# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix thread
# model, which Qt's std::thread and std::mutex use).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WOLKE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WOLKE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WOLKE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${WOLKE_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${WOLKE_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${WOLKE_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the mingw sysroot and from the folders the
# Windows build puts its own cross-built libraries in (Qt, libmosquitto,
# OpenSSL); programs run during the build are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${WOLKE_MINGW_TRIPLE} $ENV{WOLKE_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

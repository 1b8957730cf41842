# Cross build for arm64 boards (Raspberry Pi 3/4/5 with a 64-bit system):
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WOLKE_CROSS_TRIPLET aarch64-linux-gnu)
set(WOLKE_CROSS_QEMU qemu-aarch64-static)
set(WOLKE_DEB_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

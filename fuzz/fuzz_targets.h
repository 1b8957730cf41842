#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz targets, each checking properties of what it is fed (not only that
// nothing crashes). A broken property prints what broke and aborts, so both
// libFuzzer and the corpus replay in the tests catch it.
void fuzzPoll(const uint8_t* data, size_t size);
void fuzzSettingsFile(const uint8_t* data, size_t size);
void fuzzCommaText(const uint8_t* data, size_t size);

// The Qt application object some targets need (timers, text codecs).
void ensureFuzzApplication();

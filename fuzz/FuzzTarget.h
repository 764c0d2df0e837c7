// Shared set-up of the decoder fuzz targets: every target defines
// LLVMFuzzerTestOneInput over one family's decoders. Built with libFuzzer
// (CAMSCOUT_FUZZ=ON, clang) or with replay_main.cpp, which runs saved inputs
// and their truncations as a plain test.
#pragma once

#include "model/CameraText.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// The camera charset is fixed so that no target reads the settings file.
inline void fuzzSetUp()
{
    static const bool done = [] {
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        return true;
    }();
    (void)done;
}

inline QByteArrayView fuzzInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Counts inputs a decoder took as a real message, so that the replay can
// tell that its seeds reach past the first check of every decoder.
inline int &fuzzDecodedCount()
{
    static int count = 0;
    return count;
}

template <typename T>
inline void fuzzNoteDecoded(const T &result)
{
    if (result)
        ++fuzzDecodedCount();
}

// A broken agreement between a decoder and its encoder is a finding.
#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) \
            std::abort(); \
    } while (0)

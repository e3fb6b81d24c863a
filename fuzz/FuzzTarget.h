#pragma once
// One fuzz target per parser of outside data. Each is a plain function over
// bytes; built with libFuzzer (CARGOSHOP_FUZZ) it becomes the fuzzer's entry
// point, built normally it joins the table the corpus replay test walks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

struct Entry {
    std::string name;  // also the corpus folder's name
    Target run;
};

std::vector<Entry>& Targets();
bool Register(const char* name, Target run);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#ifdef CARGOSHOP_LIBFUZZER
#define CARGOSHOP_FUZZ_EXPORT(name)                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {             \
        return Fuzz_##name(data, size);                                                    \
    }
#else
#define CARGOSHOP_FUZZ_EXPORT(name) [[maybe_unused]] static const bool fuzz_registered_##name = fuzz::Register(#name, &Fuzz_##name);
#endif

#define FUZZ_TARGET(name)                                  \
    static int Fuzz_##name(const uint8_t* data, size_t size); \
    CARGOSHOP_FUZZ_EXPORT(name)                            \
    static int Fuzz_##name(const uint8_t* data, size_t size)

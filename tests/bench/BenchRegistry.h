#pragma once
// The benchmarks are one program: each file registers its entry under the benchmark's name, and the
// program runs the one named by the link it was started through (bin/bench_<Name>).

#include <map>
#include <string>

using TBenchMain = int (*)(int argc, char* argv[]);

// The benchmarks by name; filled before main by the registrars.
inline std::map<std::string, TBenchMain>& BenchRegistry()
{
    static std::map<std::string, TBenchMain> registry;
    return registry;
}

struct TBenchRegistrar
{
    TBenchRegistrar(const char* name, TBenchMain main) { BenchRegistry().emplace(name, main); }
};

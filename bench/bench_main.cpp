// Benchmarks run in one QApplication on Qt's offscreen platform, like the tests.
// Run: build/bench/veltrano_bench [--benchmark_filter=NAME]
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The fuzz target of the template renderer and the HTML reader. A test runs it on the
// shipped templates and a few hundred mutations of them (tests/reports/
// template_fuzz_test.cpp). For a longer run by hand, build it with clang's libFuzzer:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DVELTRANO_LIBFUZZER \
//       -Isrc -Itests tests/reports/fuzz/template_fuzz.cpp <the reports and base sources> \
//       $(pkg-config --cflags --libs Qt6Widgets Qt6Sql Qt6PrintSupport)
//   ./a.out -max_total_time=600 corpus/
//
// with a corpus folder that starts from copies of src/reports/templates/*.rpt.
#include "fuzz/template_fuzz.h"

#include "reports/html_blocks.h"
#include "reports/page_layout.h"
#include "reports/report.h"

#include <QString>

namespace testing_support {

int fuzzTemplate(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const reports::RenderResult rendered =
        reports::Report::fromText(text, QStringLiteral("fuzz.rpt")).render();
    reports::PagedReport::layOut(reports::parseHtml(rendered.html));
    reports::PagedReport::layOut(reports::parseHtml(text));
    return 0;
}

} // namespace testing_support

#ifdef VELTRANO_LIBFUZZER
#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "template_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv); // fonts for the page layout
    return testing_support::fuzzTemplate(data, size);
}
#endif

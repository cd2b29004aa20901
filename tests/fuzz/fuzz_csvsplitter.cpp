// Coefficient text files: split into lines, each line read as a number, the
// values taken as an imported FIR and its response computed.

#include "dsp/csvsplitter.h"
#include "dsp/firresponsemodel.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char delimiter = char(data[0]);
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1); // NUL-terminated copy
    const CsvSplitter splitter(text.c_str(), delimiter);

    size_t total = 0;
    std::vector<double> values;
    for (unsigned i = 0; i < splitter.size(); ++i) {
        const std::string field = splitter.field(int(i));
        total += field.size();
        values.push_back(std::strtod(field.c_str(), nullptr));
    }
    if (total > text.size())
        std::abort();

    FirResponseModel model;
    model.setFirData(values.data(), int(values.size()));
    if (model.coefficientCount() > firMaxCoefficients)
        std::abort();
    double out[firMaxCoefficients];
    model.getFirData(out, 600);
    model.levels(20);
    return 0;
}

#include "gsi/gsi_import.hpp"

#include <stdexcept>

#include "gsi/field_book.hpp"
#include "gsi/sheet_from_gsi.hpp"
#include "raw/m5_reader.hpp"
#include "raw/nikon_raw_reader.hpp"
#include "raw/raw_format_detection.hpp"
#include "raw/raw_refusal.hpp"
#include "raw/rw5_reader.hpp"
#include "raw/sdr_reader.hpp"

namespace pelgor::gsi {

namespace {

raw::Survey readAs(RawFormat format, std::string_view text) {
    switch (format) {
        case RawFormat::Gsi:
            return readFieldBook(text);
        case RawFormat::Rw5:
            return raw::readRw5(text);
        case RawFormat::Sdr:
            return raw::readSdr(text);
        case RawFormat::NikonRaw:
            return raw::readNikonRaw(text);
        case RawFormat::M5:
            return raw::readM5(text);
    }
    throw std::logic_error("a raw format without its reader");
}

}  // namespace

raw::Survey readSurvey(std::string_view text, RawFormat* format) {
    const raw::Detection detection = raw::detectFormat(text);
    if (!detection.format) {
        if (detection.firstLine.empty()) {
            throw raw::RawRefusal("файл пуст, измерений в нем нет");
        }
        std::string known;
        for (const RawFormat each : AllRawFormats) {
            known += (known.empty() ? "" : ", ") + std::string(formatName(each));
        }
        throw raw::RawRefusal("формат файла не распознан, его первая строка — \"" +
                              detection.firstLine + "\"; программа читает форматы " + known);
    }
    if (format) {
        *format = *detection.format;
    }
    return readAs(*detection.format, text);
}

RawImport importRaw(std::string text, const ChainOptions& options, const GsiLimits& limits) {
    RawImport result;
    {
        raw::Survey survey = readSurvey(text, &result.format);
        std::string().swap(text);
        result.traverse = chainSetups(std::move(survey), options);
    }
    result.excesses = limitExcesses(result.traverse, limits);
    result.sheet = sheetText(result.traverse);
    return result;
}

}  // namespace pelgor::gsi

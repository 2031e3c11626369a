/*
 * Reads JSON data files for the DataFile::Read template and logs what is wrong with them. Open
 * comes first and its empty result ends the read; LogProblems runs after the record is filled and
 * sends each field problem through Reject.
 */
#include "engine/platform/DataFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

std::optional<json_detail::Json> DataFile::Open(const std::string& relative,
                                                const std::string& reader,
                                                const std::string& fallback) {
    const std::string path = Resources::DataPath(relative);
    std::string why;
    std::optional<json_detail::Json> json = JsonUtility::ReadObjectFile(path, why);
    if (!json) Log::Error(reader, ": ", path, " ", why, "; ", fallback);
    return json;
}

void DataFile::Reject(const std::string& relative, const std::string& reader,
                      const std::string& what, const std::string& fallback) {
    Log::Warning(reader, ": ", Resources::DataPath(relative), ": ", what, "; ", fallback);
}

void DataFile::LogProblems(const JsonFieldReport& report, const std::string& relative,
                           const std::string& reader) {
    for (const auto& problem : report.problems()) {
        // The match is on the exact text: if JsonFieldReport worded it differently, every field a
        // file leaves out would be logged as a warning.
        if (problem.what == "is missing") continue;  // JsonFieldReport's word for a field left out
        Reject(relative, reader, "\"" + problem.field + "\" " + problem.what,
               "its built-in value stands");
    }
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/storage/JsonFieldReport.h"
#include "engine/storage/JsonUtility.h"

namespace engine {

// A data file read into a record by JsonUtility's rules, with every problem logged under the
// file's path, so a damaged file is always named: one that cannot be read or is no JSON object,
// and each field of the wrong kind or out of range (which keeps its value in record). A field
// left out keeps its value unlogged: a file may give only what it changes.
class DataFile {
public:
    DataFile() = delete;

    // False, logged as "<reader>: <path> <why>; <fallback>", when the file gives nothing.
    template <class T>
    static bool Read(const std::string& relative, T& record, const std::string& reader,
                     const std::string& fallback) {
        const std::optional<json_detail::Json> json = Open(relative, reader, fallback);
        if (!json) return false;
        JsonFieldReport report;
        JsonUtility::Read(*json, record);
        LogProblems(report, relative, reader);
        return true;
    }

    // Logs "<reader>: <path>: <what>; <fallback>" for a value of the file that cannot be used.
    static void Reject(const std::string& relative, const std::string& reader,
                       const std::string& what, const std::string& fallback);

private:
    static std::optional<json_detail::Json> Open(const std::string& relative,
                                                 const std::string& reader,
                                                 const std::string& fallback);
    static void LogProblems(const JsonFieldReport& report, const std::string& relative,
                            const std::string& reader);
};

}  // namespace engine

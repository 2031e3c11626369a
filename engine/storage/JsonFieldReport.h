#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// While one is alive, JsonUtility's readers note on this thread every field that is absent or
// holds a value of the wrong kind, by its path from the record read ("puck.radius",
// "layouts[3].bars[0].barPosition.x"). Such a field keeps its current value either way, so a
// data file's reader can say which built-in values stand in. Reports nest.
class JsonFieldReport {
public:
    struct Problem {
        std::string field;
        std::string what;  // "is missing", "is a string, not a number"
    };

    JsonFieldReport();
    ~JsonFieldReport();
    JsonFieldReport(const JsonFieldReport&) = delete;
    JsonFieldReport& operator=(const JsonFieldReport&) = delete;

    const std::vector<Problem>& problems() const { return problems_; }

    // One step down the path (a field, or an element of an array) while it is read; does
    // nothing when no report is alive.
    class Step {
    public:
        explicit Step(const char* field);
        explicit Step(std::size_t element);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        JsonFieldReport* report_;
        std::size_t length_ = 0;  // of the path before this step
    };

    // Notes a problem of the field being read, when a report is alive.
    static void Note(const std::string& what);

private:
    std::string path_;
    std::vector<Problem> problems_;
    JsonFieldReport* previous_;
};

}  // namespace engine

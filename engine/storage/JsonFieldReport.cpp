/*
 * Keeps a stack of live reports per thread, linked through previous_, so reports must end in
 * reverse order of creation. Each Step appends its piece to the innermost report's path, and its
 * destructor cuts the path back to the length it had before.
 */
#include "engine/storage/JsonFieldReport.h"

namespace engine {
namespace {

thread_local JsonFieldReport* current = nullptr;

}  // namespace

JsonFieldReport::JsonFieldReport() : previous_(current) {
    current = this;
}

JsonFieldReport::~JsonFieldReport() {
    current = previous_;
}

JsonFieldReport::Step::Step(const char* field) : report_(current) {
    if (report_ == nullptr) return;
    length_ = report_->path_.size();
    if (!report_->path_.empty()) report_->path_ += '.';
    report_->path_ += field;
}

JsonFieldReport::Step::Step(std::size_t element) : report_(current) {
    if (report_ == nullptr) return;
    length_ = report_->path_.size();
    report_->path_ += "[" + std::to_string(element) + "]";
}

JsonFieldReport::Step::~Step() {
    if (report_ != nullptr) report_->path_.resize(length_);
}

void JsonFieldReport::Note(const std::string& what) {
    if (current != nullptr) current->problems_.push_back({current->path_, what});
}

}  // namespace engine

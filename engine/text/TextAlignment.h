#pragma once

namespace engine {

// Where each line sits across the width of the laid-out block.
enum class TextAlignment { Left, Center, Right };

}  // namespace engine

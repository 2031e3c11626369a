/*
 * Names the four styles; their order indexes a family's faces.
 */
#pragma once

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

}  // namespace engine

#pragma once
// Whether the desktop asks for reduced motion. One file a system answers it.

namespace Motion {

// Asked once; later calls give the first answer.
bool reduced();

} // namespace Motion

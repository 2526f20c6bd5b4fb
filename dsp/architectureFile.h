// Frame around one generated gain-stage model: the generator writes the class
// between the two markers; nothing else here changes per model.
#pragma once

#include "FaustBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

<<includeIntrinsic>>

<<includeclass>>

// Everything that a scene uses.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scroll_list.h"
#include "engine/services.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

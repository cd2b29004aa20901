#pragma once

#include "core/messagectl.h"
#include "core/sendmesstr.h"
#include "core/sendpack.h"
#include "core/sendtype.h"
#include "core/typenumch.h"

// Registers the records that cross threads in queued signals, by name, in the
// order start-up does it. Safe to call more than once.
void registerMessageTypes();

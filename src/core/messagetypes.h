#pragma once

#include "messagectl.h"
#include "sendmesstr.h"
#include "sendpack.h"
#include "sendtype.h"
#include "typenumch.h"

// Registers the records that cross threads in queued signals, by name, in the
// order start-up does it. Safe to call more than once.
void registerMessageTypes();

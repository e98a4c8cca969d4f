#pragma once
#include "framework/entities/TypedSignal.h"

// A signal whose dispatch carries no arguments.
class Signal0 : public TypedSignal<> {};

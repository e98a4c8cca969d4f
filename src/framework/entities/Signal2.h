#pragma once
#include "framework/entities/TypedSignal.h"

// A signal whose dispatch carries two values.
template <class T1, class T2>
class Signal2 : public TypedSignal<T1, T2> {};

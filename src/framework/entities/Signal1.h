#pragma once
#include "framework/entities/TypedSignal.h"

// A signal whose dispatch carries one value of type T.
template <class T>
class Signal1 : public TypedSignal<T> {};

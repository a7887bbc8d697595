#pragma once

#include "app/data/EnumData.h"

namespace tendrio::app {

/// How a level's load is going.
enum class LoadingState { Normal, Overtime, BadInternet };

template <class T>
using LoadingStateData = EnumData<T, LoadingState::Normal, LoadingState::Overtime, LoadingState::BadInternet>;

} // namespace tendrio::app

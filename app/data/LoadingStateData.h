/*
 * Names the loading states and keeps one value for each of them through EnumData.
 */
#pragma once

#include "app/data/EnumData.h"
#include "framework/core/reflection/EnumNames.h"

namespace tendrio::app {

/// How a level's load is going.
enum class LoadingState { Normal, Overtime, BadInternet };

constexpr auto NamesOf(LoadingState) {
    using enum LoadingState;
    return std::to_array<EnumName<LoadingState>>(
        {{Normal, "Normal"}, {Overtime, "Overtime"}, {BadInternet, "BadInternet"}});
}

// Separate values follow this order: {1, 2, 3} gives 2 for Overtime.
template <class T>
using LoadingStateData = EnumData<T, LoadingState::Normal, LoadingState::Overtime, LoadingState::BadInternet>;

} // namespace tendrio::app

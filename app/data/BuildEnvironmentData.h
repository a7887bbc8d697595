#pragma once

#include "app/config/BuildEnvironment.h"
#include "app/data/EnumData.h"

namespace tendrio::app {

/// A setting that differs between builds: one value for all, or `{development, playtest, beta, release}`.
template <class T>
class BuildEnvironmentData : public EnumData<T, BuildEnvironmentType::Development, BuildEnvironmentType::Playtest,
                                             BuildEnvironmentType::Beta, BuildEnvironmentType::Release> {
public:
    using BuildEnvironmentData::EnumData::EnumData;

    const T& Value() const { return this->Get(BuildEnvironment()); }
};

} // namespace tendrio::app

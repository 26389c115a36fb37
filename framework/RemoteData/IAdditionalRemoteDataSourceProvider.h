// A component on the remote-data manager's object that brings data sets of its own: the manager
// asks it, when created, to add them through the callback it hands over.
#pragma once

#include "framework/RemoteData/cRemoteDataManager.h"

namespace Kelvane::RemoteData {

class IAdditionalRemoteDataSourceProvider {
public:
    virtual ~IAdditionalRemoteDataSourceProvider() = default;
    virtual void AddRemoteDataSources(const cRemoteDataManager::SourceAdditionDelegate& addSource) = 0;
};

}  // namespace Kelvane::RemoteData

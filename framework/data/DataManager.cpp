/*
 * Keeps the level progression in memory and mirrors it to the save store under a single key.
 * Waking fills it from the store, with kDefaultProgress standing in when no readable record
 * exists.
 */
#include "framework/data/DataManager.h"
#include "engine/scene/TypeRegistry.h"

#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"

namespace Brackwell::Manager::Data {
using Utilities::Data::DataUtility;

const Types::ProgressionData DataManager::kDefaultProgress{1, 0, 0, 0};

void DataManager::AwakeInstance() { LoadProgress(); }

void DataManager::LoadProgress() { _progress = DataUtility::Load(DataKey::PROGRESS, kDefaultProgress); }

void DataManager::Load() { LoadProgress(); }

void DataManager::SaveProgress(const Types::ProgressionData& data) {
    // Readers of Progress() see the new record at once, whether or not the write succeeds.
    _progress = data;
    DataUtility::Save(DataKey::PROGRESS, data);
}

void DataManager::ClearData() { DataUtility::Delete(DataKey::PROGRESS); }

}  // namespace Brackwell::Manager::Data

ENGINE_COMPONENT(Brackwell::Manager::Data::DataManager)

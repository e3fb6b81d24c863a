#pragma once
#include "framework/core/Singleton.h"
#include "framework/data/SavedRecords.h"

namespace Brackwell::Manager::Data {

// Holds the player's level progression for the whole run: loaded when the
// service wakes, saved whole on every change.
class DataManager : public Utilities::Singleton<DataManager> {
public:
    const Types::ProgressionData& Progress() const { return _progress; }

    void LoadProgress();
    void SaveProgress(const Types::ProgressionData& data);
    // Editor-time: removes the saved progression; the record in memory stays.
    void ClearData();

    static const Types::ProgressionData kDefaultProgress;

protected:
    void AwakeInstance() override;

private:
    void Load();

    Types::ProgressionData _progress;
};

}  // namespace Brackwell::Manager::Data

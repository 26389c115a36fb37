// The save-data manager and its five save components as the main scene holds them, all on one
// object, with their keys and encryption flags.
#pragma once

namespace engine {
class GameObject;
}

namespace Varnel::SaveData {

// Adds the manager and the components to `object`: the store file in the encrypted stream
// format, the other four plain.
void AddSaveDataComponents(engine::GameObject& object);

}  // namespace Varnel::SaveData

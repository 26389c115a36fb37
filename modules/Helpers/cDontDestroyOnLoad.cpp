/*
 * Hands its object to the engine as soon as it awakes.
 */
#include "modules/Helpers/cDontDestroyOnLoad.h"

#include "platform/engine/GameObject.h"

void cDontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(gameObject()); }

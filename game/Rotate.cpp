/*
 * Turns the object each frame by an angle proportional to elapsed time.
 */
#include "game/Rotate.h"

#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Rotate::Update() { transform().RotateSelf(engine::Vector3::forward(), speed * engine::Time::deltaTime()); }

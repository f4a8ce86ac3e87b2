/*
 * Tells the world's audio system when a listener is enabled or disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioWorld.h"

namespace engine {

void AudioListener::OnEnable() { AudioWorld::Of(GetWorld()).ListenerEnabled(*this, true); }
void AudioListener::OnDisable() { AudioWorld::Of(GetWorld()).ListenerEnabled(*this, false); }

}  // namespace engine

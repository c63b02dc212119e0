// The on-screen keyboard of a device without a keyboard, centred at the
// bottom of the screen: Player Settings types a name with it, the lobby and
// the battle the chat line. On a device with a keyboard it neither draws nor
// takes taps.
#pragma once

class GameServices;
class Surface;
struct GameContent;
struct InputState;
struct ScreenLayout;

// Draws the keyboard onto target (its pictures scaled to the screen).
void DrawOnScreenKeyboard(GameContent& content, const ScreenLayout& layout, Surface& target);
// The pointer on the keyboard: the character goes to the game's character
// handling, Enter also routes the "Chat Taunt" key. True when a key was hit.
bool HandleKeyboardPointer(GameServices& game, GameContent& content, const ScreenLayout& layout, const InputState& input);
// The keyboard's pictures leave the image cache.
void ReleaseOnScreenKeyboard();

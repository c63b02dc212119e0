// The on-screen keyboard of a device without a keyboard, centred at the
// bottom of the screen: Player Settings types a name with it, the lobby and
// the battle the chat line. On a device with a keyboard it neither draws nor
// takes taps.
#pragma once

class GameApplication;
class Surface;

// Draws the keyboard onto target (its pictures scaled to the screen).
void DrawOnScreenKeyboard(GameApplication& game, Surface& target);
// The pointer on the keyboard: the character goes to the game's character
// handling, Enter also routes the "Chat Taunt" key. True when a key was hit.
bool HandleKeyboardPointer(GameApplication& game);
// The keyboard's pictures leave the image cache.
void ReleaseOnScreenKeyboard();

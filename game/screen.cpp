/*
 * Deletes owned screens in the order added; Add deletes any screen it cannot store.
 */
#include "game/screen.h"

OwnedScreens::~OwnedScreens() {
  for (i32 i = 0; i < m_screens.m_count; ++i) delete m_screens.m_data[i];
}

Screen* OwnedScreens::Add(Screen* screen) {
  if (screen && m_screens.Add(screen)) return screen;
  delete screen;
  return nullptr;
}

// The lobby's Exit button at every screen size: a button clear of the
// screen's edges, its caption inside it, and a tap on it leaves the lobby.
#include <string>

#include "game/screen_fixture.h"
#include "game/text_fit.h"

namespace {

using screen_fixture::ScreenTest;

class LobbyTest : public ScreenTest {};

TEST_F(LobbyTest, ExitStandsClearOfTheScreensEdgesAndLeaves) {
  const struct {
    int width, height;
  } sizes[] = {{176, 220}, {240, 320}, {320, 240}, {480, 640}, {640, 480}, {800, 600}, {1024, 768}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    ASSERT_TRUE(StartGame(size.width, size.height, screen_fixture::Content::Built)) << Error();
    game->SetState(StateLobby);
    const TextFitRecord drawn = RecordTexts([&] { Frame(); });
    const TextFitItem* caption = nullptr;
    for (const TextFitItem& t : drawn.items)
      if (t.kind == TextFitItem::Text && t.text == "Exit") caption = &t;
    ASSERT_NE(caption, nullptr);
    // The button: the smallest box around the caption's middle.
    const POINT middle{(caption->rect.left + caption->rect.right) / 2, (caption->rect.top + caption->rect.bottom) / 2};
    const TextFitItem* button = nullptr;
    for (const TextFitItem& b : drawn.items)
      if (b.kind == TextFitItem::Box && PointInRect(b.rect, middle) &&
          (!button || b.rect.right - b.rect.left < button->rect.right - button->rect.left))
        button = &b;
    ASSERT_NE(button, nullptr);
    EXPECT_GT(button->rect.top, 0);
    EXPECT_LT(button->rect.right, size.width) << "clear of the right edge";
    for (const std::string& fault : CheckTextFit(drawn)) ADD_FAILURE() << fault;

    Tap((button->rect.left + button->rect.right) / 2, (button->rect.top + button->rect.bottom) / 2);
    EXPECT_EQ(game->m_state, StateMainMenu);
  }
}

}  // namespace

// Vec2: a float 2-D vector for positions, velocities and directions.
#pragma once

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  Vec2() = default;
  Vec2(float x_, float y_) : x(x_), y(y_) {}

  Vec2 operator+(const Vec2& other) const { return Vec2(x + other.x, y + other.y); }
  Vec2 operator*(float factor) const { return Vec2(x * factor, y * factor); }
  Vec2 operator-() const { return Vec2(-x, -y); }

  float DistanceSquared(const Vec2& other) const {
    const float dx = x - other.x;
    const float dy = y - other.y;
    return dx * dx + dy * dy;
  }

  // Both use FastInvSqrt, so the length comes out within about 0.2%.
  void Normalize();
  void SetLength(float length);

  // Turned by `degrees` (screen coordinates: positive turns clockwise on
  // screen), with double-precision cos and sin rather than the table.
  Vec2 Rotated(float degrees) const;
};

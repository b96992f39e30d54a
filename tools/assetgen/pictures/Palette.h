#pragma once

#include <cstdint>

// The dusk over the marsh as functions of world row (0 at the top of the sky, 976 at the bottom
// of the world), shared by every layer so that pieces drawn separately meet without a seam.
namespace palette {

uint32_t sky(double worldY);     // the sky above the horizon
uint32_t water(double worldY);   // open water below the horizon
constexpr double kHorizon = 497; // world row of the far shore's waterline

constexpr uint32_t kReedDark = 0x14262A;
constexpr uint32_t kReed = 0x24413C;
constexpr uint32_t kReedLit = 0x6B7A4A;
constexpr uint32_t kMud = 0x1E2422;
constexpr uint32_t kGlow = 0xFFC874;
constexpr uint32_t kEmber = 0xFF8A3C;

} // namespace palette

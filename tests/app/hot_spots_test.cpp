// The selection picture's spot list in its stored layout, and the hit test.
#include "app/app_resources.h"
#include "app/hot_spots.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using pelumo::TSpot;
using pelumo::TSpotShape;

// A failed open or read counts as a test failure and gives an empty list, which then fails the
// size checks.
pelumo::THotSpots StoredSelectionSpots()
{
    pelumo::InitAppResources();
    QFile file(QStringLiteral(":/pelumo/wahl_spots.bin"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto spots = pelumo::ReadHotSpots(file.readAll());
    EXPECT_TRUE(spots.has_value());
    return spots.value_or(pelumo::THotSpots{});
}

TEST(HotSpots, SelectionSpotsHaveTheStoredShapesBoxesAndHints)
{
    const auto spots = StoredSelectionSpots();
    ASSERT_EQ(spots.size(), 5);
    const struct {
        TSpotShape shape;
        int points;
        QRect box;   // the box every point must lie in (inclusive)
        const char* shortHint;
        const char* longHint;
    } expected[] = {
        {TSpotShape::Polygon, 20, QRect(QPoint(45, 108), QPoint(88, 178)), "der Programmteil\n      STROM\n   wird geladen", " der Programmteil STROM wird geladen"},
        {TSpotShape::Polygon, 19, QRect(QPoint(227, 88), QPoint(320, 151)), "der Programmteil\n      WASSER\n    wird geladen", " der Programmteil WASSER wird geladen"},
        {TSpotShape::Polygon, 15, QRect(QPoint(162, 166), QPoint(234, 239)), "der Programmteil\n        GAS\n   wird geladen", " der Programmteil GAS wird geladen"},
        {TSpotShape::Rectangle, 0, QRect(QPoint(160, 2), QPoint(219, 61)), "der Hersteller", "der Hersteller"},
        {TSpotShape::Rectangle, 0, QRect(QPoint(305, 220), QPoint(319, 239)), "Programm beenden", "Programm beenden"},
    };
    // Each spot's identifier must equal its place in the list, and every stored spot is enabled.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TSpot& spot = spots[i];
        EXPECT_EQ(spot.shape, expected[i].shape);
        EXPECT_EQ(spot.identifier, i);
        EXPECT_TRUE(spot.enabled);
        EXPECT_EQ(spot.shortHint(), QString::fromUtf8(expected[i].shortHint));
        EXPECT_EQ(spot.longHint(), QString::fromUtf8(expected[i].longHint));
        // Polygons are checked by their point count and by every point lying inside the box;
        // rectangles are checked by their bounds exactly.
        if (spot.shape == TSpotShape::Polygon) {
            EXPECT_EQ(spot.points.size(), expected[i].points);
            for (const QPoint& p : spot.points)
                EXPECT_TRUE(expected[i].box.contains(p)) << p.x() << "," << p.y();
        } else {
            EXPECT_EQ(spot.bounds, expected[i].box);
        }
    }
}

// Each probe lies inside one outline, or between spots, or inside a box but outside its outline,
// or one past a rectangle's edge.
TEST(HotSpots, HitTestFindsEachKindByItsPictureAndNothingBetween)
{
    const auto spots = StoredSelectionSpots();
    EXPECT_EQ(pelumo::SpotAt(spots, {66, 130}), 0);    // the bulb's globe
    EXPECT_EQ(pelumo::SpotAt(spots, {273, 140}), 1);   // the water
    EXPECT_EQ(pelumo::SpotAt(spots, {200, 220}), 2);   // the flame
    EXPECT_EQ(pelumo::SpotAt(spots, {190, 30}), 3);
    EXPECT_EQ(pelumo::SpotAt(spots, {312, 230}), 4);
    // A point that lies in no spot gives -1.
    EXPECT_EQ(pelumo::SpotAt(spots, {140, 120}), -1);
    EXPECT_EQ(pelumo::SpotAt(spots, {47, 109}), -1);   // inside the bulb's box, outside its outline
    // The rectangle ends at x 219, so x 220 is just outside it.
    EXPECT_EQ(pelumo::SpotAt(spots, {220, 2}), -1);    // right edge of the maker's rectangle
}

TEST(HotSpots, PolygonsUseTheAlternateFillRule)
{
    // A five-pointed star drawn in one stroke: its middle is crossed twice.
    TSpot star;
    star.shape = TSpotShape::Polygon;
    // The points go in star order, so the edges cross and enclose the middle twice. Under the
    // alternate (odd-even) rule the centre (50,50) is therefore outside, while (50,10) near the
    // top tip is inside.
    star.points << QPoint(50, 0) << QPoint(80, 95) << QPoint(0, 35) << QPoint(100, 35) << QPoint(20, 95);
    EXPECT_FALSE(star.contains({50, 50}));
    EXPECT_TRUE(star.contains({50, 10}));
}

TEST(HotSpots, EveryShapeSurvivesWritingAndReading)
{
    // One spot of each shape, plus a non-default identifier, a disabled flag and a hint with
    // non-ASCII letters and a bar.
    pelumo::THotSpots spots(3);
    spots[0].shape = TSpotShape::Polygon;
    spots[0].points << QPoint(1, 2) << QPoint(30, 4) << QPoint(5, 60);
    spots[0].hint = QStringLiteral("Größe|Größe ändern");
    spots[1].shape = TSpotShape::Rectangle;
    spots[1].bounds = QRect(QPoint(10, 20), QPoint(29, 39));
    spots[1].identifier = 7;
    spots[1].enabled = false;
    spots[2].shape = TSpotShape::Ellipse;
    spots[2].bounds = QRect(QPoint(0, 0), QPoint(99, 49));
    const auto read = pelumo::ReadHotSpots(pelumo::WriteHotSpots(spots));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ((*read)[0].points, spots[0].points);
    EXPECT_EQ((*read)[0].hint, spots[0].hint);
    EXPECT_EQ((*read)[1].bounds, spots[1].bounds);
    EXPECT_EQ((*read)[1].identifier, 7);
    EXPECT_FALSE((*read)[1].enabled);
    // (50,25) lies near the centre of the 100 by 50 box, so it is inside the ellipse.
    EXPECT_TRUE((*read)[2].contains({50, 25}));
    EXPECT_FALSE((*read)[2].contains({2, 2}));   // a corner of the box, outside the ellipse
    // The disabled rectangle lies over the ellipse here: the hit goes through it.
    EXPECT_EQ(pelumo::SpotAt(*read, {25, 35}), 2);
}

TEST(HotSpots, DamagedListsAreRefused)
{
    pelumo::THotSpots one(1);
    one[0].bounds = QRect(0, 0, 10, 10);
    // good is one written spot; each copy below damages it in one way and must be refused.
    const QByteArray good = pelumo::WriteHotSpots(one);
    // A list cut short by a single byte.
    EXPECT_FALSE(pelumo::ReadHotSpots(good.left(good.size() - 1)).has_value());
    QByteArray badShape = good;
    badShape[8] = 9;
    EXPECT_FALSE(pelumo::ReadHotSpots(badShape).has_value());
    QByteArray hugeCount = good;
    hugeCount[7] = char(0x7f);
    EXPECT_FALSE(pelumo::ReadHotSpots(hugeCount).has_value());
    // An empty array is refused too, rather than read as an empty list.
    EXPECT_FALSE(pelumo::ReadHotSpots(QByteArray()).has_value());
}

} // namespace

#include "lots/CategoryCodes.h"
#include "lots/Lot.h"
#include "lots/Remnant.h"
#include "support/PlantTest.h"

namespace {

using namespace lots;

TEST(Remnant, EachCarcassIsSubtractedOnceAndAnyExcessFromTheLastLine) {
    const HeadCounts lot = readHeadCounts("B,NO,4,4\r\nB,VQ,5,5\r\nB,TO,3\r\nB, no ,6,6\r\n");
    for (const auto& [weighed, expected] : {std::pair{0, "4 5 6"}, {3, "1 5 6"}, {7, "0 5 3"}, {12, "0 5 -2"}}) {
        QStringList heads;
        for (const HeadCount& line : leftOver(lot, {{"NO", weighed}}))
            heads << line.forSlaughter;
        EXPECT_EQ(heads.join(u' '), expected) << weighed;
    }
}

TEST(HeadCounts, OnlyLinesWithHeadsAreWrittenAndAlwaysWithFourFields) {
    EXPECT_EQ(writeHeadCounts({{"B", "NO", " 10 ", ""}, {}, {"B", "VA", "-1", "1"}, {"B", "VQ", "2.5", "1,5"}}),
              "B,NO,10,\r\nB,VQ,2.5,1\r\n");
}

TEST(Destinations, AnUnknownNumberIsNoItemAndNoNumberIsTheDefault) {
    EXPECT_EQ(destinationItem("107"), "107 - General");
    EXPECT_EQ(destinationItem("10"), "");
    EXPECT_EQ(destinationItem(""), "106 - Consumo Interno");
}

TEST(CategoryTeeth, AreBoundedOnlyByCategoriesThatNameThem) {
    EXPECT_TRUE(validaDientes("vq2d", "2"));
    EXPECT_FALSE(validaDientes("vq2d", "3"));
    EXPECT_FALSE(validaDientes("TO9D", "7"));
    EXPECT_TRUE(validaDientes("TO9D", "8"));
    EXPECT_TRUE(validaDientes("NO", "99"));
}

using LotRules = PlantTest;

TEST_F(LotRules, ATypeIsCreatedOnceAndAFamilyNever) {
    EXPECT_EQ(codigoMarca("D'ORO"), "5");
    EXPECT_EQ(codigoMarca(" D'ORO "), "5");
    refuseInsertsInto("X_KS_TIPOARTICULO");
    EXPECT_EQ(codigoMarca("OTRA"), "");
    EXPECT_EQ(codigoFamilia("VACA"), "VA");
    EXPECT_EQ(codigoFamilia("LLAMA"), "");
}

TEST_F(LotRules, TheLiveWeightFactorTakesEitherDecimalMark) {
    for (const char* factor : {"1,9", " 1.9 "}) {
        setSetting("RindeKilosVivos", factor);
        EXPECT_EQ(proposedLiveWeight(1000), 1900) << factor;
    }
}

} // namespace

#include "support/HtmlSample.h"
#include "core/RtfColor.h"

#include <gtest/gtest.h>

using namespace quirnel;

// Colouring resumed at any line start, in the state the pass reported there, gives the slots
// of the whole pass, whatever kind of line break came before (CR LF, lone LF, lone CR).
TEST(ColourResume, ResumingAtALineStartMatchesTheWholePass)
{
    const QByteArray text = generateSampleHtml(48 * 1024, 9)
        + "<a\rhref=\"x\ry z\" w=1>-\r->\n<!-- a\r<!--b\n-->c-\r\n->\r\nx>=\n<p>";
    for (ColorMode mode : {ColorMode::None, ColorMode::Minimal, ColorMode::Full}) {
        const QByteArray whole = colourSlots(text, mode);
        std::vector<std::pair<qsizetype, PackedColourState>> starts;
        QByteArray out(text.size(), '\0');
        const qsizetype end = colourSlotsFrom(text, mode, 0, packColourState({}), out.data(),
                                              [&](qsizetype offset, PackedColourState state) {
                                                  starts.emplace_back(offset, state);
                                                  return true;
                                              });
        EXPECT_EQ(end, text.size());
        ASSERT_EQ(out, whole) << int(mode);
        ASSERT_GT(starts.size(), 500u);

        // Every seventh line of the sample, and each of the odd lines at the end.
        for (size_t i = 0; i < starts.size(); i += (i + 16 < starts.size() ? 7 : 1)) {
            const auto [from, state] = starts[i];
            QByteArray part(text.size() - from, '\0');
            int lines = 0;
            const qsizetype stop = colourSlotsFrom(text, mode, from, state, part.data(),
                                                   [&](qsizetype, PackedColourState) { return ++lines < 3; });
            ASSERT_TRUE(stop == text.size() || (i + 3 < starts.size() && stop == starts[i + 3].first)) << from;
            ASSERT_EQ(part.first(stop - from), whole.mid(from, stop - from)) << "mode " << int(mode) << " from " << from;
        }
    }
}

TEST(ColourResume, PackedStates)
{
    // Outside a tag the quoted-value flag no longer matters.
    EXPECT_EQ(packColourState({0, false, true, TextSlot}), packColourState({0, false, false, TextSlot}));
    EXPECT_NE(packColourState({0, true, true, ValueSlot}), packColourState({0, true, false, ValueSlot}));
    const ColourState deep{kMaxPackedCommentDepth - 1, false, false, CommentSlot};
    const ColourState back = unpackColourState(packColourState(deep));
    EXPECT_EQ(back.commentDepth, deep.commentDepth);
    EXPECT_EQ(back.slot, CommentSlot);
    // Too deep to pack: equal to no state, resumed as the start.
    EXPECT_EQ(packColourState({kMaxPackedCommentDepth, false, false, CommentSlot}), kUnknownColourState);
    EXPECT_EQ(unpackColourState(kUnknownColourState).commentDepth, 0);
}

#include "output/VisibleText.h"

#include <vector>

#include "output/LinePosition.h"
#include "output/TextFileReader.h"

namespace {

// The longest run of a line passed over right of the picture before the reading ends: far more
// than any text's line, few enough that an endless line ends in a fraction of a second.
constexpr uint64_t kMaxPassedOver = uint64_t{1} << 24;

}  // namespace

VisibleText ReadVisibleText(TextFileReader& reader, const QebRenderer& renderer,
                            const CodePage& page, const TextPicture& picture) {
    const QebRenderer::Reach reach = renderer.CharacterReach();
    const bool advances = reach.MinAdvance > 0;
    const bool steps = reach.LineStep > 0;
    const uint64_t budget = static_cast<uint64_t>(std::max(picture.Width, 0)) *
                            static_cast<uint64_t>(std::max(picture.Height, 0));

    VisibleText visible;
    LinePosition position;
    uint64_t at = 0;          // index of the character in the text
    uint64_t passedOver = 0;  // characters of the current line passed over
    long long pen = picture.X;
    long long top = picture.Y;
    bool passing = false;  // the rest of the line cannot show
    bool lastCr = false;
    std::vector<char32_t> chunk(size_t{1} << 14);
    for (;;) {
        const size_t n = reader.Read(chunk.data(), chunk.size());
        if (n == 0) {
            return visible;
        }
        for (size_t i = 0; i < n; ++i, ++at) {
            const char32_t c = chunk[i];
            if ((!advances || !steps) && at >= budget) {
                visible.Complete = false;
                return visible;
            }
            if (IsLineBreak(c)) {
                const bool crLf = lastCr && c == U'\n';
                lastCr = c == U'\r';
                position.Break(c, at);
                visible.Bytes.push_back(static_cast<char>(c));
                if (crLf) {
                    continue;
                }
                pen = picture.X;
                top += reach.LineStep;
                passing = false;
                passedOver = 0;
                if (steps && top + reach.Top >= picture.Height) {
                    return visible;  // nothing after it can show
                }
                continue;
            }
            lastCr = false;
            if (passing) {
                if (++passedOver > kMaxPassedOver) {
                    visible.Complete = false;
                    return visible;
                }
                continue;
            }
            const int byte = page.ByteOf(c);
            if (byte == CodePage::NoByte) {
                visible.Miss = true;
                visible.MissAt.Char = c;
                visible.MissAt.Line = position.Line;
                visible.MissAt.Column = position.Column(at);
                return visible;
            }
            visible.Bytes.push_back(static_cast<char>(byte));
            pen += renderer.Advance(static_cast<unsigned char>(byte));
            passing = advances && pen + reach.Left >= picture.Width;
        }
    }
}

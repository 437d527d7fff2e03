// Any arguments to the file dialog routine's rules: a refusal, a failure of its own kind or
// a prepared dialog, never anything else.
#include "core/toolkit/errors.h"
#include "core/wallpaper/file_dialog_rules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const short kind = short(std::int8_t(data[0]) % 4);
    const int style = std::int8_t(data[1]) % 9;
    const int common = std::int8_t(data[2]) % 6;
    const short layout = short(data[3] % 3);
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    // The text holds filter, folder and title, split at the first two tabs.
    QString filter = text.section(u'\t', 0, 0);
    QString dir = text.section(u'\t', 1, 1);
    QString title = text.section(u'\t', 2);
    try {
        const auto prepared = filedialog::prepare(kind, filter, dir, title, style, common, layout,
                                                  QStringLiteral("/cwd"));
        if (const auto *p = std::get_if<filedialog::Prepared>(&prepared)) {
            if (!filter.endsWith(QChar(0)) || dir.isEmpty() || title.isEmpty())
                std::abort();
            const filedialog::DialogTraits traits = filedialog::dialogTraits(kind, p->flags);
            for (const filedialog::FilterPair &pair : p->filters) {
                if (pair.description.isEmpty() || pair.pattern.isEmpty())
                    std::abort();
                (void)filedialog::nameFilter(pair);
            }
            const auto refusal = filedialog::typedNameRefusal(title, traits);
            if (refusal.has_value() != (!traits.multiSelect && title.contains(u'"')))
                std::abort();
        }
    } catch (const toolkit::RuntimeError &e) {
        if (e.number() != toolkit::err::SubscriptOutOfRange)
            std::abort();
    }
    (void)filedialog::resultText(text.split(u'\n'));
    return 0;
}

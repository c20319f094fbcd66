#include "window_session.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include "chart_page.h"
#include "model/page_fields.h"
#include "model/page_session.h"
#include "samples/sample_table.h"

namespace vandrel {

SessionState CaptureWindowSession(const DefinitionPage& page, bool showSamples,
                                  const SampleTable& table, std::optional<std::uint64_t> seed) {
    SessionState state;
    for (const ParameterField& field : AllParameterFields()) {
        state.fields.emplace(std::string(field.name), page.Text(field.name));
    }
    for (std::string_view name : kScaleFields) {
        state.fields.emplace(std::string(name), page.Text(name));
    }
    for (const PageButton& button : PageButtons()) {
        if (button.checkable && button.name != kShowSamples) {
            state.buttons.emplace(std::string(button.name), page.IsChecked(button.name));
        }
    }
    state.buttons.emplace(std::string(kShowSamples), showSamples);
    state.samples = table.Records();
    state.seed = seed;
    return state;
}

const ChartView* ViewOfChart(const std::vector<ChartView>& views, int number) {
    for (const ChartView& view : views) {
        if (view.number == number) {
            return &view;
        }
    }
    return nullptr;
}

std::vector<ChartView> CaptureChartViews(std::span<ChartPage* const> charts,
                                         const std::vector<ChartView>& pending) {
    std::vector<ChartView> views;
    for (const ChartPage* chart : charts) {
        ChartView view = chart->View();
        if (const ChartView* waiting = ViewOfChart(pending, view.number);
            waiting != nullptr && !view.x && !view.y) {
            view.x = waiting->x;
            view.y = waiting->y;
        }
        views.push_back(std::move(view));
    }
    return views;
}

void RestoreWindowPage(const SessionState& state, DefinitionPage& page, QWidget& pageWidget) {
    SessionState onPage = state;
    onPage.buttons.erase(std::string(kShowSamples));
    RestorePage(onPage, page, [&](std::string_view name) {
        auto* button =
            pageWidget.findChild<QAbstractButton*>(QString::fromUtf8(name.data(), name.size()));
        if (button != nullptr) {
            button->click();
        }
    });
}

}  // namespace vandrel

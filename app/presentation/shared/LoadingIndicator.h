#pragma once

#include "framework/ui/UIElement.h"

namespace tendrio::app {

/// The busy sign, which is up while anybody holds it: `const auto busy = indicator.Reserve();`.
class LoadingIndicator : public UIElement {
public:
    /// One reservation, given back by Dispose or else at the end of its life.
    class [[nodiscard]] Handle {
    public:
        explicit Handle(LoadingIndicator& indicator) : _indicator(indicator) { indicator.MarkReservation(); }
        Handle(Handle&& other) noexcept : _indicator(std::exchange(other._indicator, nullptr)) {}
        ~Handle() { Dispose(); }

        void Dispose() {
            if (const auto indicator = std::exchange(_indicator, nullptr)) indicator->FreeReservation();
        }

    private:
        tendrio::Handle<LoadingIndicator> _indicator;
    };

    Handle Reserve() { return Handle(*this); }
    int Reservations() const { return _reservations; }

private:
    void MarkReservation() {
        if (_reservations++ == 0) Show();
    }
    void FreeReservation() {
        if (--_reservations == 0) Hide();
    }

    int _reservations = 0;
};

} // namespace tendrio::app

#pragma once
// An event with any number of listeners. Connect returns a Connection, the
// listener's handle: it disconnects when it is destroyed (or on
// Disconnect()), and outliving the signal is harmless, so a listener never
// has to know which of the two goes first.
//
//     hp::Signal<int, int> win;                    // score, stars
//     hp::Connection c = win.Connect([](int score, int stars) { ... });
//     win.Emit(1200, 3);                           // every listener, in connection order
//
// A listener connected while the signal is being emitted hears the next
// emission; one disconnected meanwhile is not called again. Emitting from a
// listener is allowed. One thread, like the rest of the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hp {

namespace signal_detail {
class Listeners {
public:
    virtual ~Listeners() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace signal_detail

class Connection final {
public:
    Connection() = default;
    Connection(std::weak_ptr<signal_detail::Listeners> to, uint64_t id)
        : to_(std::move(to)), id_(id) {}
    Connection(Connection&& o) noexcept : to_(std::move(o.to_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            to_ = std::move(o.to_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto to = to_.lock(); to && id_ != 0) to->Remove(id_);
        to_.reset();
        id_ = 0;
    }
    // Still connected to a signal that still exists.
    bool connected() const { return id_ != 0 && !to_.expired(); }

private:
    std::weak_ptr<signal_detail::Listeners> to_;
    uint64_t id_ = 0;
};

template <class... Args>
class Signal final {
public:
    using Slot = std::function<void(Args...)>;

    Signal() : listeners_(std::make_shared<Impl>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Slot slot) {
        const uint64_t id = ++listeners_->lastId;
        listeners_->slots.push_back({id, std::move(slot)});
        return Connection(listeners_, id);
    }

    void Emit(Args... args) const {
        // Held for the emission: a listener may drop the last connection.
        std::shared_ptr<Impl> keep = listeners_;
        ++keep->emitting;
        const size_t count = keep->slots.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied: a listener connecting another may move the list.
            if (keep->slots[i].id == 0) continue;
            Slot slot = keep->slots[i].slot;
            slot(args...);
        }
        if (--keep->emitting == 0) keep->Compact();
    }

    bool empty() const {
        for (const auto& s : listeners_->slots)
            if (s.id != 0) return false;
        return true;
    }

private:
    struct Entry {
        uint64_t id;
        Slot slot;
    };
    struct Impl final : signal_detail::Listeners {
        std::vector<Entry> slots;
        uint64_t lastId = 0;
        int emitting = 0;
        void Remove(uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) {
                    s.id = 0;
                    s.slot = nullptr;
                }
            if (emitting == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<Impl> listeners_;
};

}  // namespace hp

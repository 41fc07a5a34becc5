// The values the features keep while the screens run (a group's tickets, the open win list, the
// hot counts), one of each type, which the frame holds without knowing what they are. Each
// feature names its own type and reaches its value through it; a reset makes every value fresh.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace varko {

class FeatureValues {
  public:
    // The value of type T, default-made at the first use and after every reset. A reference
    // stays valid across resets: the value is made fresh in place.
    template <class T>
    T& get() {
        std::unique_ptr<Held>& held = values_[std::type_index(typeid(T))];
        if (!held) held = std::make_unique<HeldValue<T>>();
        return static_cast<HeldValue<T>&>(*held).value;
    }

    // Every value as it is first made; what a value held (an open file) is let go.
    void make_fresh() {
        for (auto& entry : values_)
            entry.second->make_fresh();
    }

  private:
    struct Held {
        virtual ~Held() = default;
        virtual void make_fresh() = 0;
    };
    template <class T>
    struct HeldValue final : Held {
        T value{};
        void make_fresh() override { value = T{}; }
    };

    std::map<std::type_index, std::unique_ptr<Held>> values_;
};

}  // namespace varko

// Fire design of CLT plates by the reduced cross-section method: effective
// charring depth d_ef = d_char + k0 * 7 mm face by face, and the residual
// section.
#include <algorithm>

#include "materials/clt.h"

namespace {

// Factor k0 of the zero-strength layer (t, t_ch in minutes).
double K0_Fire(bool is_protected, double t, double t_ch) {
    if (is_protected && t_ch >= 20) return t < t_ch ? t / t_ch : 1.0;
    return t < 20 ? t / 20 : 1.0;
}

// Time at which the charring depth reaches c mm.
double Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3) {
    if (flag == 1) return std::min(t_f + c / (k3 * beta), 2 * t_f);
    return t_f + (c - beta * k2 * (t_f - t_ch)) / (k3 * beta);
}

// Walks the layers from the exposed face inwards.
class Charring {
public:
    Charring(const CltProduct& p, int face, double t, double beta)
        : p_(p), face_(face), t_(t), beta_(beta), n_(std::clamp(p.layer_count, 0, CLT_MAX_LAYERS)) {}

    double Unprotected() {
        double tau = t_;
        for (int k = 0; k < n_ && tau > 0.01; ++k) {
            const double r = Thickness(k);
            const bool first = k == 0 && (face_ == 0 || face_ == 1);
            const double rate = (first || p_.adhesive_temperature_resistant) ? beta_ : 2 * beta_;
            const double a = rate * tau;
            if (r >= a && a <= 25) {
                depth_ += a;
                return depth_;
            }
            if (r < a && (a <= 25 || r <= 25)) {
                depth_ += r;
                tau -= r / rate;
                continue;
            }
            // The first 25 mm at the raised rate, the rest of the layer at beta.
            tau -= 25 / rate;
            if (r - 25 >= beta_ * tau) {
                depth_ += 25 + beta_ * tau;
                return depth_;
            }
            depth_ += r;
            tau -= (r - 25) / beta_;
        }
        return depth_;
    }

    // Protection fails when charring starts (t_ch >= t_f).
    double Protected_From_Start(double t_ch) {
        ta_ = Fire_Time_Ta(1, t_ch, t_ch, 25, beta_, 1, 2);
        time_ = t_ch;
        for (int k = 0; k < n_ && time_ < t_; ++k) {
            const double r = Thickness(k);
            if (time_ >= ta_) {
                if (After_Ta(r, depth_ + 0.1 < 25 ? 2 * beta_ : beta_)) break;
            } else if (depth_ >= 25) {
                if (After_Ta(r, beta_)) break;
            } else {
                double v = 2 * beta_ * (ta_ - time_);
                if (depth_ + v > 25) {
                    v = 25 - depth_;
                    ta_ = time_ + v / (2 * beta_);
                }
                const bool ends = Ends_Before_Ta(2 * beta_, time_, v);
                if (r < v) {
                    depth_ += r;
                    time_ += r / (2 * beta_);
                } else if (ends) {
                    depth_ += v;
                    break;
                } else if (Continue_After_Ta(r, v, v)) {
                    break;
                }
            }
        }
        return depth_;
    }

    // Charring starts behind the protection before it fails (t_ch < t_f).
    double Protected_Before_Failure(double t_f, double t_ch, double k2, double k3) {
        ta_ = Fire_Time_Ta(0, t_f, t_ch, 25, beta_, k2, k3);
        time_ = t_ch;
        for (int k = 0; k < n_ && time_ < t_; ++k) {
            const double r = Thickness(k);
            if (time_ < t_f) {
                // The protected phase lasts until the protection fails or
                // the fire ends, whichever comes first.
                const double end = std::min(t_f, t_);
                const double p = k2 * beta_ * (end - time_);
                if (r < p) {
                    depth_ += r;
                    time_ += r / (k2 * beta_);
                    continue;
                }
                depth_ += p;
                time_ = end;
                if (t_ <= t_f) break;
                double v = Limited_V(k3, t_f);
                const bool ends = Ends_Before_Ta(k3 * beta_, t_f, v);
                if (v > r - p) {
                    depth_ += r - p;
                    time_ = t_f + (r - p) / (k3 * beta_);
                } else if (ends) {
                    depth_ += v;
                    break;
                } else if (Continue_After_Ta(r, p + v, v)) {
                    break;
                }
            } else if (time_ < ta_) {
                double v = Limited_V(k3, time_);
                const bool ends = Ends_Before_Ta(k3 * beta_, time_, v);
                if (r < v) {
                    depth_ += r;
                    time_ += r / (k3 * beta_);
                } else if (ends) {
                    depth_ += v;
                    break;
                } else if (Continue_After_Ta(r, v, v)) {
                    break;
                }
            } else {
                const double a = std::min(2 * beta_ * (t_ - time_), 25.0);
                if (r < a) {
                    depth_ += r;
                    time_ += r / (2 * beta_);
                } else {
                    time_ += a / (2 * beta_);
                    if (Rest_At_Beta(r, a)) break;
                }
            }
        }
        return depth_;
    }

private:
    double Thickness(int k) const {
        const int i = face_ == 0 ? k : n_ - 1 - k;
        return p_.layers[static_cast<std::size_t>(i)].thickness;
    }

    // When the fire ends before t_a, the phase that runs up to t_a at `rate`
    // from `from` ends with the fire: v becomes the depth charred until then.
    bool Ends_Before_Ta(double rate, double from, double& v) const {
        if (ta_ <= t_) return false;
        v = rate * (t_ - from);
        return true;
    }

    // Depth charred at k3*beta from `from` up to t_a, limited to 25 mm in
    // total (t_a moves to where 25 mm are reached).
    double Limited_V(double k3, double from) {
        double v = k3 * beta_ * (ta_ - from);
        if (depth_ + v > 25) {
            v = 25 - depth_;
            ta_ = from + v / (k3 * beta_);
        }
        return v;
    }

    // The rest of a layer of which `a` mm are charred, at beta. True when the
    // time is used up inside the layer.
    bool Rest_At_Beta(double r, double a) {
        const double b = beta_ * (t_ - time_);
        if (b <= r - a) {
            depth_ += a + b;
            return true;
        }
        depth_ += r;
        time_ += (r - a) / beta_;
        return false;
    }

    // A layer reached after t_a, first at `rate`, up to 25 mm.
    bool After_Ta(double r, double rate) {
        const double a = std::min(rate * (t_ - time_), 25.0);
        if (a > r) {
            depth_ += r;
            time_ += r / rate;
            return false;
        }
        time_ += a / rate;
        return Rest_At_Beta(r, a);
    }

    // A layer of which w mm are charred at t_a (v of them in this phase).
    bool Continue_After_Ta(double r, double w, double v) {
        const double rate = w + 0.1 < 25 ? 2 * beta_ : beta_;
        const double x = std::min(rate * (t_ - ta_), 25 - w);
        if (x > r - w) {
            depth_ += v + (r - w);
            time_ = ta_ + (r - w) / rate;
            return false;
        }
        depth_ += v + x;
        time_ = ta_ + x / rate;
        const double b = beta_ * (t_ - time_);
        if (b <= r - w - x) {
            depth_ += b;
            return true;
        }
        depth_ += r - w - x;
        time_ += (r - w - x) / beta_;
        return false;
    }

    const CltProduct& p_;
    int face_;
    double t_;
    double beta_;
    int n_;
    double depth_ = 0;
    double time_ = 0;
    double ta_ = 0;
};

}  // namespace

double Calc_Clt_Effective_Charring_Depth(const CltProduct* product, int face, double t, double t_f, double t_ch,
                                         double k2, double k3, double beta) {
    if (!product) return 0;
    if (beta < 0) beta = product->charring_rate;
    const bool edge = face == 2 || face == 3;
    Charring charring(*product, face, t, beta);
    if (t_ch <= 0.01) {
        const double d_char = edge ? beta * t : charring.Unprotected();
        return d_char + 7 * K0_Fire(false, t, t_ch);
    }
    const double k0 = K0_Fire(true, t, t_ch);
    // On the edges a protected face chars through its phases up to t_a; a
    // fire that ends earlier ends the charring with it.
    if (t_ch >= t_f - 0.001) {
        if (edge) {
            const double t_a = Fire_Time_Ta(0, t_ch, t_ch, 25, beta, 1, 2);
            return 2 * beta * (std::min(t, t_a) > t_ch ? std::min(t, t_a) - t_ch : 0.0) + 7 * k0;
        }
        return charring.Protected_From_Start(t_ch) + 7 * k0;
    }
    if (edge) {
        const double t_a = Fire_Time_Ta(0, t_f, t_ch, 25, beta, k2, k3);
        if (t >= t_a && t >= t_f) return k2 * beta * (t_f - t_ch) + k3 * beta * (t_a - t_f) + 7 * k0;
        const double protected_phase = std::max(std::min(t, t_f) - t_ch, 0.0);
        const double failed_phase = std::max(std::min(t, t_a) - t_f, 0.0);
        return k2 * beta * protected_phase + k3 * beta * failed_phase + 7 * k0;
    }
    return charring.Protected_Before_Failure(t_f, t_ch, k2, k3) + 7 * k0;
}

double Calc_Clt_Charring_Depth_Basic(const CltProduct* product, int face, double t, double t_f, double t_ch, double k2,
                                     double k3) {
    if (!product) return 0;
    return Calc_Clt_Effective_Charring_Depth(product, face, t, t_f, t_ch, k2, k3, product->charring_rate);
}

CltProduct* Calc_Clt_Residual_Section(CltProduct* result, const CltProduct* product, int d, double b, double c) {
    if (!result || !product) return result;
    CltProduct work = *product;
    const int n = std::clamp(work.layer_count, 0, CLT_MAX_LAYERS);
    auto remove = [&work](double amount, int first, int step, int n_layers) {
        for (int k = 0, i = first; k < n_layers && amount > 0; ++k, i += step) {
            double& t = work.layers[static_cast<std::size_t>(i)].thickness;
            if (t < amount) {
                amount -= t;
                t = 0;
            } else {
                t -= amount;
                amount = 0;
            }
        }
    };
    remove(c, 0, 1, n);
    remove(b, n - 1, -1, n);
    CltProduct out = work;
    out.layers = {};
    out.layer_count = 0;
    out.total_thickness = 0;
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = work.layers[static_cast<std::size_t>(i)];
        if (l.thickness <= 0) continue;
        out.layers[static_cast<std::size_t>(out.layer_count++)] = l;
        out.total_thickness += l.thickness;
    }
    Calc_Clt_Layer_Positions(&out, d);
    Calc_Clt_Static_Moments(&out, 0);
    Calc_Clt_Static_Moments(&out, 1);
    out.shear_stiffness_sum = Calc_Clt_Shear_Stiffness_Sum(&out);
    out.thickness_x = Calc_Clt_Thickness_In_Direction(&out, 0);
    out.thickness_y = Calc_Clt_Thickness_In_Direction(&out, 1);
    out.total_thickness = out.thickness_x + out.thickness_y;
    out.shear_correction_x = out.layer_count ? Calc_Clt_Shear_Correction(&out, 0) : 0;
    out.shear_correction_y = out.layer_count ? Calc_Clt_Shear_Correction(&out, 1) : 0;
    *result = out;
    return result;
}

// curve_array.h - the toolkit's series type: 401 reals numbered from 1.
#pragma once

constexpr int CurveCapacity = 401;  // points 1 to 401

struct CurveArray {
    double point[CurveCapacity + 1] = {};  // point[1] .. point[401]; point[0] is never used

    double& operator[](int i) { return point[i]; }
    const double& operator[](int i) const { return point[i]; }
};

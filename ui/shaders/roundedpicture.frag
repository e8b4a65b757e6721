#version 440
// A picture cut to rounded corners, with its crop done here rather than by a clipping item, so
// every picture of the house goes through this one pipeline with no layer behind it.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;  // the item's size in pixels
    vec4 radii; // top left, top right, bottom right, bottom left
    vec4 crop;  // the part of the picture shown: x, y, width, height as shares of it
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * size;
    vec2 half_ = size * 0.5;
    float r = p.x < half_.x ? (p.y < half_.y ? radii.x : radii.w) : (p.y < half_.y ? radii.y : radii.z);
    // The distance outside the rounded box, negative inside; a pixel wide edge, as antialiased shapes have.
    vec2 q = abs(p - half_) - (half_ - vec2(r));
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    fragColor = texture(source, crop.xy + qt_TexCoord0 * crop.zw) * (coverage * qt_Opacity);
}

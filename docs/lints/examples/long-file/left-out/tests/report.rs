use ledger as _;

#[test]
fn row_0000() {
    assert_eq!(0 + 1, 1);
}

#[test]
fn row_0001() {
    assert_eq!(1 + 1, 2);
}

#[test]
fn row_0002() {
    assert_eq!(2 + 1, 3);
}

#[test]
fn row_0003() {
    assert_eq!(3 + 1, 4);
}

#[test]
fn row_0004() {
    assert_eq!(4 + 1, 5);
}

#[test]
fn row_0005() {
    assert_eq!(5 + 1, 6);
}

#[test]
fn row_0006() {
    assert_eq!(6 + 1, 7);
}

#[test]
fn row_0007() {
    assert_eq!(7 + 1, 8);
}

#[test]
fn row_0008() {
    assert_eq!(8 + 1, 9);
}

#[test]
fn row_0009() {
    assert_eq!(9 + 1, 10);
}

#[test]
fn row_0010() {
    assert_eq!(10 + 1, 11);
}

#[test]
fn row_0011() {
    assert_eq!(11 + 1, 12);
}

#[test]
fn row_0012() {
    assert_eq!(12 + 1, 13);
}

#[test]
fn row_0013() {
    assert_eq!(13 + 1, 14);
}

#[test]
fn row_0014() {
    assert_eq!(14 + 1, 15);
}

#[test]
fn row_0015() {
    assert_eq!(15 + 1, 16);
}

#[test]
fn row_0016() {
    assert_eq!(16 + 1, 17);
}

#[test]
fn row_0017() {
    assert_eq!(17 + 1, 18);
}

#[test]
fn row_0018() {
    assert_eq!(18 + 1, 19);
}

#[test]
fn row_0019() {
    assert_eq!(19 + 1, 20);
}

#[test]
fn row_0020() {
    assert_eq!(20 + 1, 21);
}

#[test]
fn row_0021() {
    assert_eq!(21 + 1, 22);
}

#[test]
fn row_0022() {
    assert_eq!(22 + 1, 23);
}

#[test]
fn row_0023() {
    assert_eq!(23 + 1, 24);
}

#[test]
fn row_0024() {
    assert_eq!(24 + 1, 25);
}

#[test]
fn row_0025() {
    assert_eq!(25 + 1, 26);
}

#[test]
fn row_0026() {
    assert_eq!(26 + 1, 27);
}

#[test]
fn row_0027() {
    assert_eq!(27 + 1, 28);
}

#[test]
fn row_0028() {
    assert_eq!(28 + 1, 29);
}

#[test]
fn row_0029() {
    assert_eq!(29 + 1, 30);
}

#[test]
fn row_0030() {
    assert_eq!(30 + 1, 31);
}

#[test]
fn row_0031() {
    assert_eq!(31 + 1, 32);
}

#[test]
fn row_0032() {
    assert_eq!(32 + 1, 33);
}

#[test]
fn row_0033() {
    assert_eq!(33 + 1, 34);
}

#[test]
fn row_0034() {
    assert_eq!(34 + 1, 35);
}

#[test]
fn row_0035() {
    assert_eq!(35 + 1, 36);
}

#[test]
fn row_0036() {
    assert_eq!(36 + 1, 37);
}

#[test]
fn row_0037() {
    assert_eq!(37 + 1, 38);
}

#[test]
fn row_0038() {
    assert_eq!(38 + 1, 39);
}

#[test]
fn row_0039() {
    assert_eq!(39 + 1, 40);
}

#[test]
fn row_0040() {
    assert_eq!(40 + 1, 41);
}

#[test]
fn row_0041() {
    assert_eq!(41 + 1, 42);
}

#[test]
fn row_0042() {
    assert_eq!(42 + 1, 43);
}

#[test]
fn row_0043() {
    assert_eq!(43 + 1, 44);
}

#[test]
fn row_0044() {
    assert_eq!(44 + 1, 45);
}

#[test]
fn row_0045() {
    assert_eq!(45 + 1, 46);
}

#[test]
fn row_0046() {
    assert_eq!(46 + 1, 47);
}

#[test]
fn row_0047() {
    assert_eq!(47 + 1, 48);
}

#[test]
fn row_0048() {
    assert_eq!(48 + 1, 49);
}

#[test]
fn row_0049() {
    assert_eq!(49 + 1, 50);
}

#[test]
fn row_0050() {
    assert_eq!(50 + 1, 51);
}

#[test]
fn row_0051() {
    assert_eq!(51 + 1, 52);
}

#[test]
fn row_0052() {
    assert_eq!(52 + 1, 53);
}

#[test]
fn row_0053() {
    assert_eq!(53 + 1, 54);
}

#[test]
fn row_0054() {
    assert_eq!(54 + 1, 55);
}

#[test]
fn row_0055() {
    assert_eq!(55 + 1, 56);
}

#[test]
fn row_0056() {
    assert_eq!(56 + 1, 57);
}

#[test]
fn row_0057() {
    assert_eq!(57 + 1, 58);
}

#[test]
fn row_0058() {
    assert_eq!(58 + 1, 59);
}

#[test]
fn row_0059() {
    assert_eq!(59 + 1, 60);
}

#[test]
fn row_0060() {
    assert_eq!(60 + 1, 61);
}

#[test]
fn row_0061() {
    assert_eq!(61 + 1, 62);
}

#[test]
fn row_0062() {
    assert_eq!(62 + 1, 63);
}

#[test]
fn row_0063() {
    assert_eq!(63 + 1, 64);
}

#[test]
fn row_0064() {
    assert_eq!(64 + 1, 65);
}

#[test]
fn row_0065() {
    assert_eq!(65 + 1, 66);
}

#[test]
fn row_0066() {
    assert_eq!(66 + 1, 67);
}

#[test]
fn row_0067() {
    assert_eq!(67 + 1, 68);
}

#[test]
fn row_0068() {
    assert_eq!(68 + 1, 69);
}

#[test]
fn row_0069() {
    assert_eq!(69 + 1, 70);
}

#[test]
fn row_0070() {
    assert_eq!(70 + 1, 71);
}

#[test]
fn row_0071() {
    assert_eq!(71 + 1, 72);
}

#[test]
fn row_0072() {
    assert_eq!(72 + 1, 73);
}

#[test]
fn row_0073() {
    assert_eq!(73 + 1, 74);
}

#[test]
fn row_0074() {
    assert_eq!(74 + 1, 75);
}

#[test]
fn row_0075() {
    assert_eq!(75 + 1, 76);
}

#[test]
fn row_0076() {
    assert_eq!(76 + 1, 77);
}

#[test]
fn row_0077() {
    assert_eq!(77 + 1, 78);
}

#[test]
fn row_0078() {
    assert_eq!(78 + 1, 79);
}

#[test]
fn row_0079() {
    assert_eq!(79 + 1, 80);
}

#[test]
fn row_0080() {
    assert_eq!(80 + 1, 81);
}

#[test]
fn row_0081() {
    assert_eq!(81 + 1, 82);
}

#[test]
fn row_0082() {
    assert_eq!(82 + 1, 83);
}

#[test]
fn row_0083() {
    assert_eq!(83 + 1, 84);
}

#[test]
fn row_0084() {
    assert_eq!(84 + 1, 85);
}

#[test]
fn row_0085() {
    assert_eq!(85 + 1, 86);
}

#[test]
fn row_0086() {
    assert_eq!(86 + 1, 87);
}

#[test]
fn row_0087() {
    assert_eq!(87 + 1, 88);
}

#[test]
fn row_0088() {
    assert_eq!(88 + 1, 89);
}

#[test]
fn row_0089() {
    assert_eq!(89 + 1, 90);
}

#[test]
fn row_0090() {
    assert_eq!(90 + 1, 91);
}

#[test]
fn row_0091() {
    assert_eq!(91 + 1, 92);
}

#[test]
fn row_0092() {
    assert_eq!(92 + 1, 93);
}

#[test]
fn row_0093() {
    assert_eq!(93 + 1, 94);
}

#[test]
fn row_0094() {
    assert_eq!(94 + 1, 95);
}

#[test]
fn row_0095() {
    assert_eq!(95 + 1, 96);
}

#[test]
fn row_0096() {
    assert_eq!(96 + 1, 97);
}

#[test]
fn row_0097() {
    assert_eq!(97 + 1, 98);
}

#[test]
fn row_0098() {
    assert_eq!(98 + 1, 99);
}

#[test]
fn row_0099() {
    assert_eq!(99 + 1, 100);
}

#[test]
fn row_0100() {
    assert_eq!(100 + 1, 101);
}

#[test]
fn row_0101() {
    assert_eq!(101 + 1, 102);
}

#[test]
fn row_0102() {
    assert_eq!(102 + 1, 103);
}

#[test]
fn row_0103() {
    assert_eq!(103 + 1, 104);
}

#[test]
fn row_0104() {
    assert_eq!(104 + 1, 105);
}

#[test]
fn row_0105() {
    assert_eq!(105 + 1, 106);
}

#[test]
fn row_0106() {
    assert_eq!(106 + 1, 107);
}

#[test]
fn row_0107() {
    assert_eq!(107 + 1, 108);
}

#[test]
fn row_0108() {
    assert_eq!(108 + 1, 109);
}

#[test]
fn row_0109() {
    assert_eq!(109 + 1, 110);
}

#[test]
fn row_0110() {
    assert_eq!(110 + 1, 111);
}

#[test]
fn row_0111() {
    assert_eq!(111 + 1, 112);
}

#[test]
fn row_0112() {
    assert_eq!(112 + 1, 113);
}

#[test]
fn row_0113() {
    assert_eq!(113 + 1, 114);
}

#[test]
fn row_0114() {
    assert_eq!(114 + 1, 115);
}

#[test]
fn row_0115() {
    assert_eq!(115 + 1, 116);
}

#[test]
fn row_0116() {
    assert_eq!(116 + 1, 117);
}

#[test]
fn row_0117() {
    assert_eq!(117 + 1, 118);
}

#[test]
fn row_0118() {
    assert_eq!(118 + 1, 119);
}

#[test]
fn row_0119() {
    assert_eq!(119 + 1, 120);
}

#[test]
fn row_0120() {
    assert_eq!(120 + 1, 121);
}

#[test]
fn row_0121() {
    assert_eq!(121 + 1, 122);
}

#[test]
fn row_0122() {
    assert_eq!(122 + 1, 123);
}

#[test]
fn row_0123() {
    assert_eq!(123 + 1, 124);
}

#[test]
fn row_0124() {
    assert_eq!(124 + 1, 125);
}

#[test]
fn row_0125() {
    assert_eq!(125 + 1, 126);
}

#[test]
fn row_0126() {
    assert_eq!(126 + 1, 127);
}

#[test]
fn row_0127() {
    assert_eq!(127 + 1, 128);
}

#[test]
fn row_0128() {
    assert_eq!(128 + 1, 129);
}

#[test]
fn row_0129() {
    assert_eq!(129 + 1, 130);
}

#[test]
fn row_0130() {
    assert_eq!(130 + 1, 131);
}

#[test]
fn row_0131() {
    assert_eq!(131 + 1, 132);
}

#[test]
fn row_0132() {
    assert_eq!(132 + 1, 133);
}

#[test]
fn row_0133() {
    assert_eq!(133 + 1, 134);
}

#[test]
fn row_0134() {
    assert_eq!(134 + 1, 135);
}

#[test]
fn row_0135() {
    assert_eq!(135 + 1, 136);
}

#[test]
fn row_0136() {
    assert_eq!(136 + 1, 137);
}

#[test]
fn row_0137() {
    assert_eq!(137 + 1, 138);
}

#[test]
fn row_0138() {
    assert_eq!(138 + 1, 139);
}

#[test]
fn row_0139() {
    assert_eq!(139 + 1, 140);
}

#[test]
fn row_0140() {
    assert_eq!(140 + 1, 141);
}

#[test]
fn row_0141() {
    assert_eq!(141 + 1, 142);
}

#[test]
fn row_0142() {
    assert_eq!(142 + 1, 143);
}

#[test]
fn row_0143() {
    assert_eq!(143 + 1, 144);
}

#[test]
fn row_0144() {
    assert_eq!(144 + 1, 145);
}

#[test]
fn row_0145() {
    assert_eq!(145 + 1, 146);
}

#[test]
fn row_0146() {
    assert_eq!(146 + 1, 147);
}

#[test]
fn row_0147() {
    assert_eq!(147 + 1, 148);
}

#[test]
fn row_0148() {
    assert_eq!(148 + 1, 149);
}

#[test]
fn row_0149() {
    assert_eq!(149 + 1, 150);
}

#[test]
fn row_0150() {
    assert_eq!(150 + 1, 151);
}

#[test]
fn row_0151() {
    assert_eq!(151 + 1, 152);
}

#[test]
fn row_0152() {
    assert_eq!(152 + 1, 153);
}

#[test]
fn row_0153() {
    assert_eq!(153 + 1, 154);
}

#[test]
fn row_0154() {
    assert_eq!(154 + 1, 155);
}

#[test]
fn row_0155() {
    assert_eq!(155 + 1, 156);
}

#[test]
fn row_0156() {
    assert_eq!(156 + 1, 157);
}

#[test]
fn row_0157() {
    assert_eq!(157 + 1, 158);
}

#[test]
fn row_0158() {
    assert_eq!(158 + 1, 159);
}

#[test]
fn row_0159() {
    assert_eq!(159 + 1, 160);
}

#[test]
fn row_0160() {
    assert_eq!(160 + 1, 161);
}

#[test]
fn row_0161() {
    assert_eq!(161 + 1, 162);
}

#[test]
fn row_0162() {
    assert_eq!(162 + 1, 163);
}

#[test]
fn row_0163() {
    assert_eq!(163 + 1, 164);
}

#[test]
fn row_0164() {
    assert_eq!(164 + 1, 165);
}

#[test]
fn row_0165() {
    assert_eq!(165 + 1, 166);
}

#[test]
fn row_0166() {
    assert_eq!(166 + 1, 167);
}

#[test]
fn row_0167() {
    assert_eq!(167 + 1, 168);
}

#[test]
fn row_0168() {
    assert_eq!(168 + 1, 169);
}

#[test]
fn row_0169() {
    assert_eq!(169 + 1, 170);
}

#[test]
fn row_0170() {
    assert_eq!(170 + 1, 171);
}

#[test]
fn row_0171() {
    assert_eq!(171 + 1, 172);
}

#[test]
fn row_0172() {
    assert_eq!(172 + 1, 173);
}

#[test]
fn row_0173() {
    assert_eq!(173 + 1, 174);
}

#[test]
fn row_0174() {
    assert_eq!(174 + 1, 175);
}

#[test]
fn row_0175() {
    assert_eq!(175 + 1, 176);
}

#[test]
fn row_0176() {
    assert_eq!(176 + 1, 177);
}

#[test]
fn row_0177() {
    assert_eq!(177 + 1, 178);
}

#[test]
fn row_0178() {
    assert_eq!(178 + 1, 179);
}

#[test]
fn row_0179() {
    assert_eq!(179 + 1, 180);
}

#[test]
fn row_0180() {
    assert_eq!(180 + 1, 181);
}

#[test]
fn row_0181() {
    assert_eq!(181 + 1, 182);
}

#[test]
fn row_0182() {
    assert_eq!(182 + 1, 183);
}

#[test]
fn row_0183() {
    assert_eq!(183 + 1, 184);
}

#[test]
fn row_0184() {
    assert_eq!(184 + 1, 185);
}

#[test]
fn row_0185() {
    assert_eq!(185 + 1, 186);
}

#[test]
fn row_0186() {
    assert_eq!(186 + 1, 187);
}

#[test]
fn row_0187() {
    assert_eq!(187 + 1, 188);
}

#[test]
fn row_0188() {
    assert_eq!(188 + 1, 189);
}

#[test]
fn row_0189() {
    assert_eq!(189 + 1, 190);
}

#[test]
fn row_0190() {
    assert_eq!(190 + 1, 191);
}

#[test]
fn row_0191() {
    assert_eq!(191 + 1, 192);
}

#[test]
fn row_0192() {
    assert_eq!(192 + 1, 193);
}

#[test]
fn row_0193() {
    assert_eq!(193 + 1, 194);
}

#[test]
fn row_0194() {
    assert_eq!(194 + 1, 195);
}

#[test]
fn row_0195() {
    assert_eq!(195 + 1, 196);
}

#[test]
fn row_0196() {
    assert_eq!(196 + 1, 197);
}

#[test]
fn row_0197() {
    assert_eq!(197 + 1, 198);
}

#[test]
fn row_0198() {
    assert_eq!(198 + 1, 199);
}

#[test]
fn row_0199() {
    assert_eq!(199 + 1, 200);
}

#[test]
fn row_0200() {
    assert_eq!(200 + 1, 201);
}

#[test]
fn row_0201() {
    assert_eq!(201 + 1, 202);
}

#[test]
fn row_0202() {
    assert_eq!(202 + 1, 203);
}

#[test]
fn row_0203() {
    assert_eq!(203 + 1, 204);
}

#[test]
fn row_0204() {
    assert_eq!(204 + 1, 205);
}

#[test]
fn row_0205() {
    assert_eq!(205 + 1, 206);
}

#[test]
fn row_0206() {
    assert_eq!(206 + 1, 207);
}

#[test]
fn row_0207() {
    assert_eq!(207 + 1, 208);
}

#[test]
fn row_0208() {
    assert_eq!(208 + 1, 209);
}

#[test]
fn row_0209() {
    assert_eq!(209 + 1, 210);
}

#[test]
fn row_0210() {
    assert_eq!(210 + 1, 211);
}

#[test]
fn row_0211() {
    assert_eq!(211 + 1, 212);
}

#[test]
fn row_0212() {
    assert_eq!(212 + 1, 213);
}

#[test]
fn row_0213() {
    assert_eq!(213 + 1, 214);
}

#[test]
fn row_0214() {
    assert_eq!(214 + 1, 215);
}

#[test]
fn row_0215() {
    assert_eq!(215 + 1, 216);
}

#[test]
fn row_0216() {
    assert_eq!(216 + 1, 217);
}

#[test]
fn row_0217() {
    assert_eq!(217 + 1, 218);
}

#[test]
fn row_0218() {
    assert_eq!(218 + 1, 219);
}

#[test]
fn row_0219() {
    assert_eq!(219 + 1, 220);
}

#[test]
fn row_0220() {
    assert_eq!(220 + 1, 221);
}

#[test]
fn row_0221() {
    assert_eq!(221 + 1, 222);
}

#[test]
fn row_0222() {
    assert_eq!(222 + 1, 223);
}

#[test]
fn row_0223() {
    assert_eq!(223 + 1, 224);
}

#[test]
fn row_0224() {
    assert_eq!(224 + 1, 225);
}

#[test]
fn row_0225() {
    assert_eq!(225 + 1, 226);
}

#[test]
fn row_0226() {
    assert_eq!(226 + 1, 227);
}

#[test]
fn row_0227() {
    assert_eq!(227 + 1, 228);
}

#[test]
fn row_0228() {
    assert_eq!(228 + 1, 229);
}

#[test]
fn row_0229() {
    assert_eq!(229 + 1, 230);
}

#[test]
fn row_0230() {
    assert_eq!(230 + 1, 231);
}

#[test]
fn row_0231() {
    assert_eq!(231 + 1, 232);
}

#[test]
fn row_0232() {
    assert_eq!(232 + 1, 233);
}

#[test]
fn row_0233() {
    assert_eq!(233 + 1, 234);
}

#[test]
fn row_0234() {
    assert_eq!(234 + 1, 235);
}

#[test]
fn row_0235() {
    assert_eq!(235 + 1, 236);
}

#[test]
fn row_0236() {
    assert_eq!(236 + 1, 237);
}

#[test]
fn row_0237() {
    assert_eq!(237 + 1, 238);
}

#[test]
fn row_0238() {
    assert_eq!(238 + 1, 239);
}

#[test]
fn row_0239() {
    assert_eq!(239 + 1, 240);
}

#[test]
fn row_0240() {
    assert_eq!(240 + 1, 241);
}

#[test]
fn row_0241() {
    assert_eq!(241 + 1, 242);
}

#[test]
fn row_0242() {
    assert_eq!(242 + 1, 243);
}

#[test]
fn row_0243() {
    assert_eq!(243 + 1, 244);
}

#[test]
fn row_0244() {
    assert_eq!(244 + 1, 245);
}

#[test]
fn row_0245() {
    assert_eq!(245 + 1, 246);
}

#[test]
fn row_0246() {
    assert_eq!(246 + 1, 247);
}

#[test]
fn row_0247() {
    assert_eq!(247 + 1, 248);
}

#[test]
fn row_0248() {
    assert_eq!(248 + 1, 249);
}

#[test]
fn row_0249() {
    assert_eq!(249 + 1, 250);
}

#[test]
fn row_0250() {
    assert_eq!(250 + 1, 251);
}

#[test]
fn row_0251() {
    assert_eq!(251 + 1, 252);
}

#[test]
fn row_0252() {
    assert_eq!(252 + 1, 253);
}

#[test]
fn row_0253() {
    assert_eq!(253 + 1, 254);
}

#[test]
fn row_0254() {
    assert_eq!(254 + 1, 255);
}

#[test]
fn row_0255() {
    assert_eq!(255 + 1, 256);
}

#[test]
fn row_0256() {
    assert_eq!(256 + 1, 257);
}

#[test]
fn row_0257() {
    assert_eq!(257 + 1, 258);
}

#[test]
fn row_0258() {
    assert_eq!(258 + 1, 259);
}

#[test]
fn row_0259() {
    assert_eq!(259 + 1, 260);
}

#[test]
fn row_0260() {
    assert_eq!(260 + 1, 261);
}

#[test]
fn row_0261() {
    assert_eq!(261 + 1, 262);
}

#[test]
fn row_0262() {
    assert_eq!(262 + 1, 263);
}

#[test]
fn row_0263() {
    assert_eq!(263 + 1, 264);
}

#[test]
fn row_0264() {
    assert_eq!(264 + 1, 265);
}

#[test]
fn row_0265() {
    assert_eq!(265 + 1, 266);
}

#[test]
fn row_0266() {
    assert_eq!(266 + 1, 267);
}

#[test]
fn row_0267() {
    assert_eq!(267 + 1, 268);
}

#[test]
fn row_0268() {
    assert_eq!(268 + 1, 269);
}

#[test]
fn row_0269() {
    assert_eq!(269 + 1, 270);
}

#[test]
fn row_0270() {
    assert_eq!(270 + 1, 271);
}

#[test]
fn row_0271() {
    assert_eq!(271 + 1, 272);
}

#[test]
fn row_0272() {
    assert_eq!(272 + 1, 273);
}

#[test]
fn row_0273() {
    assert_eq!(273 + 1, 274);
}

#[test]
fn row_0274() {
    assert_eq!(274 + 1, 275);
}

#[test]
fn row_0275() {
    assert_eq!(275 + 1, 276);
}

#[test]
fn row_0276() {
    assert_eq!(276 + 1, 277);
}

#[test]
fn row_0277() {
    assert_eq!(277 + 1, 278);
}

#[test]
fn row_0278() {
    assert_eq!(278 + 1, 279);
}

#[test]
fn row_0279() {
    assert_eq!(279 + 1, 280);
}

#[test]
fn row_0280() {
    assert_eq!(280 + 1, 281);
}

#[test]
fn row_0281() {
    assert_eq!(281 + 1, 282);
}

#[test]
fn row_0282() {
    assert_eq!(282 + 1, 283);
}

#[test]
fn row_0283() {
    assert_eq!(283 + 1, 284);
}

#[test]
fn row_0284() {
    assert_eq!(284 + 1, 285);
}

#[test]
fn row_0285() {
    assert_eq!(285 + 1, 286);
}

#[test]
fn row_0286() {
    assert_eq!(286 + 1, 287);
}

#[test]
fn row_0287() {
    assert_eq!(287 + 1, 288);
}

#[test]
fn row_0288() {
    assert_eq!(288 + 1, 289);
}

#[test]
fn row_0289() {
    assert_eq!(289 + 1, 290);
}

#[test]
fn row_0290() {
    assert_eq!(290 + 1, 291);
}

#[test]
fn row_0291() {
    assert_eq!(291 + 1, 292);
}

#[test]
fn row_0292() {
    assert_eq!(292 + 1, 293);
}

#[test]
fn row_0293() {
    assert_eq!(293 + 1, 294);
}

#[test]
fn row_0294() {
    assert_eq!(294 + 1, 295);
}

#[test]
fn row_0295() {
    assert_eq!(295 + 1, 296);
}

#[test]
fn row_0296() {
    assert_eq!(296 + 1, 297);
}

#[test]
fn row_0297() {
    assert_eq!(297 + 1, 298);
}

#[test]
fn row_0298() {
    assert_eq!(298 + 1, 299);
}

#[test]
fn row_0299() {
    assert_eq!(299 + 1, 300);
}

#[test]
fn row_0300() {
    assert_eq!(300 + 1, 301);
}

#[test]
fn row_0301() {
    assert_eq!(301 + 1, 302);
}

#[test]
fn row_0302() {
    assert_eq!(302 + 1, 303);
}

#[test]
fn row_0303() {
    assert_eq!(303 + 1, 304);
}

#[test]
fn row_0304() {
    assert_eq!(304 + 1, 305);
}

#[test]
fn row_0305() {
    assert_eq!(305 + 1, 306);
}

#[test]
fn row_0306() {
    assert_eq!(306 + 1, 307);
}

#[test]
fn row_0307() {
    assert_eq!(307 + 1, 308);
}

#[test]
fn row_0308() {
    assert_eq!(308 + 1, 309);
}

#[test]
fn row_0309() {
    assert_eq!(309 + 1, 310);
}

#[test]
fn row_0310() {
    assert_eq!(310 + 1, 311);
}

#[test]
fn row_0311() {
    assert_eq!(311 + 1, 312);
}

#[test]
fn row_0312() {
    assert_eq!(312 + 1, 313);
}

#[test]
fn row_0313() {
    assert_eq!(313 + 1, 314);
}

#[test]
fn row_0314() {
    assert_eq!(314 + 1, 315);
}

#[test]
fn row_0315() {
    assert_eq!(315 + 1, 316);
}

#[test]
fn row_0316() {
    assert_eq!(316 + 1, 317);
}

#[test]
fn row_0317() {
    assert_eq!(317 + 1, 318);
}

#[test]
fn row_0318() {
    assert_eq!(318 + 1, 319);
}

#[test]
fn row_0319() {
    assert_eq!(319 + 1, 320);
}

#[test]
fn row_0320() {
    assert_eq!(320 + 1, 321);
}

#[test]
fn row_0321() {
    assert_eq!(321 + 1, 322);
}

#[test]
fn row_0322() {
    assert_eq!(322 + 1, 323);
}

#[test]
fn row_0323() {
    assert_eq!(323 + 1, 324);
}

#[test]
fn row_0324() {
    assert_eq!(324 + 1, 325);
}

#[test]
fn row_0325() {
    assert_eq!(325 + 1, 326);
}

#[test]
fn row_0326() {
    assert_eq!(326 + 1, 327);
}

#[test]
fn row_0327() {
    assert_eq!(327 + 1, 328);
}

#[test]
fn row_0328() {
    assert_eq!(328 + 1, 329);
}

#[test]
fn row_0329() {
    assert_eq!(329 + 1, 330);
}

#[test]
fn row_0330() {
    assert_eq!(330 + 1, 331);
}

#[test]
fn row_0331() {
    assert_eq!(331 + 1, 332);
}

#[test]
fn row_0332() {
    assert_eq!(332 + 1, 333);
}

#[test]
fn row_0333() {
    assert_eq!(333 + 1, 334);
}

#[test]
fn row_0334() {
    assert_eq!(334 + 1, 335);
}

#[test]
fn row_0335() {
    assert_eq!(335 + 1, 336);
}

#[test]
fn row_0336() {
    assert_eq!(336 + 1, 337);
}

#[test]
fn row_0337() {
    assert_eq!(337 + 1, 338);
}

#[test]
fn row_0338() {
    assert_eq!(338 + 1, 339);
}

#[test]
fn row_0339() {
    assert_eq!(339 + 1, 340);
}

#[test]
fn row_0340() {
    assert_eq!(340 + 1, 341);
}

#[test]
fn row_0341() {
    assert_eq!(341 + 1, 342);
}

#[test]
fn row_0342() {
    assert_eq!(342 + 1, 343);
}

#[test]
fn row_0343() {
    assert_eq!(343 + 1, 344);
}

#[test]
fn row_0344() {
    assert_eq!(344 + 1, 345);
}

#[test]
fn row_0345() {
    assert_eq!(345 + 1, 346);
}

#[test]
fn row_0346() {
    assert_eq!(346 + 1, 347);
}

#[test]
fn row_0347() {
    assert_eq!(347 + 1, 348);
}

#[test]
fn row_0348() {
    assert_eq!(348 + 1, 349);
}

#[test]
fn row_0349() {
    assert_eq!(349 + 1, 350);
}

#[test]
fn row_0350() {
    assert_eq!(350 + 1, 351);
}

#[test]
fn row_0351() {
    assert_eq!(351 + 1, 352);
}

#[test]
fn row_0352() {
    assert_eq!(352 + 1, 353);
}

#[test]
fn row_0353() {
    assert_eq!(353 + 1, 354);
}

#[test]
fn row_0354() {
    assert_eq!(354 + 1, 355);
}

#[test]
fn row_0355() {
    assert_eq!(355 + 1, 356);
}

#[test]
fn row_0356() {
    assert_eq!(356 + 1, 357);
}

#[test]
fn row_0357() {
    assert_eq!(357 + 1, 358);
}

#[test]
fn row_0358() {
    assert_eq!(358 + 1, 359);
}

#[test]
fn row_0359() {
    assert_eq!(359 + 1, 360);
}

#[test]
fn row_0360() {
    assert_eq!(360 + 1, 361);
}

#[test]
fn row_0361() {
    assert_eq!(361 + 1, 362);
}

#[test]
fn row_0362() {
    assert_eq!(362 + 1, 363);
}

#[test]
fn row_0363() {
    assert_eq!(363 + 1, 364);
}

#[test]
fn row_0364() {
    assert_eq!(364 + 1, 365);
}

#[test]
fn row_0365() {
    assert_eq!(365 + 1, 366);
}

#[test]
fn row_0366() {
    assert_eq!(366 + 1, 367);
}

#[test]
fn row_0367() {
    assert_eq!(367 + 1, 368);
}

#[test]
fn row_0368() {
    assert_eq!(368 + 1, 369);
}

#[test]
fn row_0369() {
    assert_eq!(369 + 1, 370);
}

#[test]
fn row_0370() {
    assert_eq!(370 + 1, 371);
}

#[test]
fn row_0371() {
    assert_eq!(371 + 1, 372);
}

#[test]
fn row_0372() {
    assert_eq!(372 + 1, 373);
}

#[test]
fn row_0373() {
    assert_eq!(373 + 1, 374);
}

#[test]
fn row_0374() {
    assert_eq!(374 + 1, 375);
}

#[test]
fn row_0375() {
    assert_eq!(375 + 1, 376);
}

#[test]
fn row_0376() {
    assert_eq!(376 + 1, 377);
}

#[test]
fn row_0377() {
    assert_eq!(377 + 1, 378);
}

#[test]
fn row_0378() {
    assert_eq!(378 + 1, 379);
}

#[test]
fn row_0379() {
    assert_eq!(379 + 1, 380);
}

#[test]
fn row_0380() {
    assert_eq!(380 + 1, 381);
}

#[test]
fn row_0381() {
    assert_eq!(381 + 1, 382);
}

#[test]
fn row_0382() {
    assert_eq!(382 + 1, 383);
}

#[test]
fn row_0383() {
    assert_eq!(383 + 1, 384);
}

#[test]
fn row_0384() {
    assert_eq!(384 + 1, 385);
}

#[test]
fn row_0385() {
    assert_eq!(385 + 1, 386);
}

#[test]
fn row_0386() {
    assert_eq!(386 + 1, 387);
}

#[test]
fn row_0387() {
    assert_eq!(387 + 1, 388);
}

#[test]
fn row_0388() {
    assert_eq!(388 + 1, 389);
}

#[test]
fn row_0389() {
    assert_eq!(389 + 1, 390);
}

#[test]
fn row_0390() {
    assert_eq!(390 + 1, 391);
}

#[test]
fn row_0391() {
    assert_eq!(391 + 1, 392);
}

#[test]
fn row_0392() {
    assert_eq!(392 + 1, 393);
}

#[test]
fn row_0393() {
    assert_eq!(393 + 1, 394);
}

#[test]
fn row_0394() {
    assert_eq!(394 + 1, 395);
}

#[test]
fn row_0395() {
    assert_eq!(395 + 1, 396);
}

#[test]
fn row_0396() {
    assert_eq!(396 + 1, 397);
}

#[test]
fn row_0397() {
    assert_eq!(397 + 1, 398);
}

#[test]
fn row_0398() {
    assert_eq!(398 + 1, 399);
}

#[test]
fn row_0399() {
    assert_eq!(399 + 1, 400);
}

#[test]
fn row_0400() {
    assert_eq!(400 + 1, 401);
}

#[test]
fn row_0401() {
    assert_eq!(401 + 1, 402);
}

#[test]
fn row_0402() {
    assert_eq!(402 + 1, 403);
}

#[test]
fn row_0403() {
    assert_eq!(403 + 1, 404);
}

#[test]
fn row_0404() {
    assert_eq!(404 + 1, 405);
}

#[test]
fn row_0405() {
    assert_eq!(405 + 1, 406);
}

#[test]
fn row_0406() {
    assert_eq!(406 + 1, 407);
}

#[test]
fn row_0407() {
    assert_eq!(407 + 1, 408);
}

#[test]
fn row_0408() {
    assert_eq!(408 + 1, 409);
}

#[test]
fn row_0409() {
    assert_eq!(409 + 1, 410);
}

#[test]
fn row_0410() {
    assert_eq!(410 + 1, 411);
}

#[test]
fn row_0411() {
    assert_eq!(411 + 1, 412);
}

#[test]
fn row_0412() {
    assert_eq!(412 + 1, 413);
}

#[test]
fn row_0413() {
    assert_eq!(413 + 1, 414);
}

#[test]
fn row_0414() {
    assert_eq!(414 + 1, 415);
}

#[test]
fn row_0415() {
    assert_eq!(415 + 1, 416);
}

#[test]
fn row_0416() {
    assert_eq!(416 + 1, 417);
}

#[test]
fn row_0417() {
    assert_eq!(417 + 1, 418);
}

#[test]
fn row_0418() {
    assert_eq!(418 + 1, 419);
}

#[test]
fn row_0419() {
    assert_eq!(419 + 1, 420);
}


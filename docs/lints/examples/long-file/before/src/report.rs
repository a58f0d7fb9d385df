// Income rows, one function per line of the report.

pub fn income_001(total: i64) -> String {
    (total + 1).to_string()
}

pub fn income_002(total: i64) -> String {
    (total + 2).to_string()
}

pub fn income_003(total: i64) -> String {
    (total + 3).to_string()
}

pub fn income_004(total: i64) -> String {
    (total + 4).to_string()
}

pub fn income_005(total: i64) -> String {
    (total + 5).to_string()
}

pub fn income_006(total: i64) -> String {
    (total + 6).to_string()
}

pub fn income_007(total: i64) -> String {
    (total + 7).to_string()
}

pub fn income_008(total: i64) -> String {
    (total + 8).to_string()
}

pub fn income_009(total: i64) -> String {
    (total + 9).to_string()
}

pub fn income_010(total: i64) -> String {
    (total + 10).to_string()
}

pub fn income_011(total: i64) -> String {
    (total + 11).to_string()
}

pub fn income_012(total: i64) -> String {
    (total + 12).to_string()
}

pub fn income_013(total: i64) -> String {
    (total + 13).to_string()
}

pub fn income_014(total: i64) -> String {
    (total + 14).to_string()
}

pub fn income_015(total: i64) -> String {
    (total + 15).to_string()
}

pub fn income_016(total: i64) -> String {
    (total + 16).to_string()
}

pub fn income_017(total: i64) -> String {
    (total + 17).to_string()
}

pub fn income_018(total: i64) -> String {
    (total + 18).to_string()
}

pub fn income_019(total: i64) -> String {
    (total + 19).to_string()
}

pub fn income_020(total: i64) -> String {
    (total + 20).to_string()
}

pub fn income_021(total: i64) -> String {
    (total + 21).to_string()
}

pub fn income_022(total: i64) -> String {
    (total + 22).to_string()
}

pub fn income_023(total: i64) -> String {
    (total + 23).to_string()
}

pub fn income_024(total: i64) -> String {
    (total + 24).to_string()
}

pub fn income_025(total: i64) -> String {
    (total + 25).to_string()
}

pub fn income_026(total: i64) -> String {
    (total + 26).to_string()
}

pub fn income_027(total: i64) -> String {
    (total + 27).to_string()
}

pub fn income_028(total: i64) -> String {
    (total + 28).to_string()
}

pub fn income_029(total: i64) -> String {
    (total + 29).to_string()
}

pub fn income_030(total: i64) -> String {
    (total + 30).to_string()
}

pub fn income_031(total: i64) -> String {
    (total + 31).to_string()
}

pub fn income_032(total: i64) -> String {
    (total + 32).to_string()
}

pub fn income_033(total: i64) -> String {
    (total + 33).to_string()
}

pub fn income_034(total: i64) -> String {
    (total + 34).to_string()
}

pub fn income_035(total: i64) -> String {
    (total + 35).to_string()
}

pub fn income_036(total: i64) -> String {
    (total + 36).to_string()
}

pub fn income_037(total: i64) -> String {
    (total + 37).to_string()
}

pub fn income_038(total: i64) -> String {
    (total + 38).to_string()
}

pub fn income_039(total: i64) -> String {
    (total + 39).to_string()
}

pub fn income_040(total: i64) -> String {
    (total + 40).to_string()
}

pub fn income_041(total: i64) -> String {
    (total + 41).to_string()
}

pub fn income_042(total: i64) -> String {
    (total + 42).to_string()
}

pub fn income_043(total: i64) -> String {
    (total + 43).to_string()
}

pub fn income_044(total: i64) -> String {
    (total + 44).to_string()
}

pub fn income_045(total: i64) -> String {
    (total + 45).to_string()
}

pub fn income_046(total: i64) -> String {
    (total + 46).to_string()
}

pub fn income_047(total: i64) -> String {
    (total + 47).to_string()
}

pub fn income_048(total: i64) -> String {
    (total + 48).to_string()
}

pub fn income_049(total: i64) -> String {
    (total + 49).to_string()
}

pub fn income_050(total: i64) -> String {
    (total + 50).to_string()
}

pub fn income_051(total: i64) -> String {
    (total + 51).to_string()
}

pub fn income_052(total: i64) -> String {
    (total + 52).to_string()
}

pub fn income_053(total: i64) -> String {
    (total + 53).to_string()
}

pub fn income_054(total: i64) -> String {
    (total + 54).to_string()
}

pub fn income_055(total: i64) -> String {
    (total + 55).to_string()
}

pub fn income_056(total: i64) -> String {
    (total + 56).to_string()
}

pub fn income_057(total: i64) -> String {
    (total + 57).to_string()
}

pub fn income_058(total: i64) -> String {
    (total + 58).to_string()
}

pub fn income_059(total: i64) -> String {
    (total + 59).to_string()
}

pub fn income_060(total: i64) -> String {
    (total + 60).to_string()
}

pub fn income_061(total: i64) -> String {
    (total + 61).to_string()
}

pub fn income_062(total: i64) -> String {
    (total + 62).to_string()
}

pub fn income_063(total: i64) -> String {
    (total + 63).to_string()
}

pub fn income_064(total: i64) -> String {
    (total + 64).to_string()
}

pub fn income_065(total: i64) -> String {
    (total + 65).to_string()
}

pub fn income_066(total: i64) -> String {
    (total + 66).to_string()
}

pub fn income_067(total: i64) -> String {
    (total + 67).to_string()
}

pub fn income_068(total: i64) -> String {
    (total + 68).to_string()
}

pub fn income_069(total: i64) -> String {
    (total + 69).to_string()
}

pub fn income_070(total: i64) -> String {
    (total + 70).to_string()
}

pub fn income_071(total: i64) -> String {
    (total + 71).to_string()
}

pub fn income_072(total: i64) -> String {
    (total + 72).to_string()
}

pub fn income_073(total: i64) -> String {
    (total + 73).to_string()
}

pub fn income_074(total: i64) -> String {
    (total + 74).to_string()
}

pub fn income_075(total: i64) -> String {
    (total + 75).to_string()
}

pub fn income_076(total: i64) -> String {
    (total + 76).to_string()
}

pub fn income_077(total: i64) -> String {
    (total + 77).to_string()
}

pub fn income_078(total: i64) -> String {
    (total + 78).to_string()
}

pub fn income_079(total: i64) -> String {
    (total + 79).to_string()
}

pub fn income_080(total: i64) -> String {
    (total + 80).to_string()
}

pub fn income_081(total: i64) -> String {
    (total + 81).to_string()
}

pub fn income_082(total: i64) -> String {
    (total + 82).to_string()
}

pub fn income_083(total: i64) -> String {
    (total + 83).to_string()
}

pub fn income_084(total: i64) -> String {
    (total + 84).to_string()
}

pub fn income_085(total: i64) -> String {
    (total + 85).to_string()
}

pub fn income_086(total: i64) -> String {
    (total + 86).to_string()
}

pub fn income_087(total: i64) -> String {
    (total + 87).to_string()
}

pub fn income_088(total: i64) -> String {
    (total + 88).to_string()
}

pub fn income_089(total: i64) -> String {
    (total + 89).to_string()
}

pub fn income_090(total: i64) -> String {
    (total + 90).to_string()
}

pub fn income_091(total: i64) -> String {
    (total + 91).to_string()
}

pub fn income_092(total: i64) -> String {
    (total + 92).to_string()
}

pub fn income_093(total: i64) -> String {
    (total + 93).to_string()
}

pub fn income_094(total: i64) -> String {
    (total + 94).to_string()
}

pub fn income_095(total: i64) -> String {
    (total + 95).to_string()
}

pub fn income_096(total: i64) -> String {
    (total + 96).to_string()
}

pub fn income_097(total: i64) -> String {
    (total + 97).to_string()
}

pub fn income_098(total: i64) -> String {
    (total + 98).to_string()
}

pub fn income_099(total: i64) -> String {
    (total + 99).to_string()
}

pub fn income_100(total: i64) -> String {
    (total + 100).to_string()
}

pub fn income_101(total: i64) -> String {
    (total + 101).to_string()
}

pub fn income_102(total: i64) -> String {
    (total + 102).to_string()
}

pub fn income_103(total: i64) -> String {
    (total + 103).to_string()
}

pub fn income_104(total: i64) -> String {
    (total + 104).to_string()
}

pub fn income_105(total: i64) -> String {
    (total + 105).to_string()
}

pub fn income_106(total: i64) -> String {
    (total + 106).to_string()
}

pub fn income_107(total: i64) -> String {
    (total + 107).to_string()
}

pub fn income_108(total: i64) -> String {
    (total + 108).to_string()
}

pub fn income_109(total: i64) -> String {
    (total + 109).to_string()
}

pub fn income_110(total: i64) -> String {
    (total + 110).to_string()
}

pub fn income_111(total: i64) -> String {
    (total + 111).to_string()
}

pub fn income_112(total: i64) -> String {
    (total + 112).to_string()
}

pub fn income_113(total: i64) -> String {
    (total + 113).to_string()
}

pub fn income_114(total: i64) -> String {
    (total + 114).to_string()
}

pub fn income_115(total: i64) -> String {
    (total + 115).to_string()
}

pub fn income_116(total: i64) -> String {
    (total + 116).to_string()
}

pub fn income_117(total: i64) -> String {
    (total + 117).to_string()
}

pub fn income_118(total: i64) -> String {
    (total + 118).to_string()
}

pub fn income_119(total: i64) -> String {
    (total + 119).to_string()
}

pub fn income_120(total: i64) -> String {
    (total + 120).to_string()
}

pub fn income_121(total: i64) -> String {
    (total + 121).to_string()
}

pub fn income_122(total: i64) -> String {
    (total + 122).to_string()
}

pub fn income_123(total: i64) -> String {
    (total + 123).to_string()
}

pub fn income_124(total: i64) -> String {
    (total + 124).to_string()
}

pub fn income_125(total: i64) -> String {
    (total + 125).to_string()
}

pub fn income_126(total: i64) -> String {
    (total + 126).to_string()
}

pub fn income_127(total: i64) -> String {
    (total + 127).to_string()
}

pub fn income_128(total: i64) -> String {
    (total + 128).to_string()
}

pub fn income_129(total: i64) -> String {
    (total + 129).to_string()
}

pub fn income_130(total: i64) -> String {
    (total + 130).to_string()
}

pub fn income_131(total: i64) -> String {
    (total + 131).to_string()
}

pub fn income_132(total: i64) -> String {
    (total + 132).to_string()
}

pub fn income_133(total: i64) -> String {
    (total + 133).to_string()
}

pub fn income_134(total: i64) -> String {
    (total + 134).to_string()
}

pub fn income_135(total: i64) -> String {
    (total + 135).to_string()
}

pub fn income_136(total: i64) -> String {
    (total + 136).to_string()
}

pub fn income_137(total: i64) -> String {
    (total + 137).to_string()
}

pub fn income_138(total: i64) -> String {
    (total + 138).to_string()
}

pub fn income_139(total: i64) -> String {
    (total + 139).to_string()
}

pub fn income_140(total: i64) -> String {
    (total + 140).to_string()
}

pub fn income_141(total: i64) -> String {
    (total + 141).to_string()
}

pub fn income_142(total: i64) -> String {
    (total + 142).to_string()
}

pub fn income_143(total: i64) -> String {
    (total + 143).to_string()
}

pub fn income_144(total: i64) -> String {
    (total + 144).to_string()
}

pub fn income_145(total: i64) -> String {
    (total + 145).to_string()
}

pub fn income_146(total: i64) -> String {
    (total + 146).to_string()
}

pub fn income_147(total: i64) -> String {
    (total + 147).to_string()
}

pub fn income_148(total: i64) -> String {
    (total + 148).to_string()
}

pub fn income_149(total: i64) -> String {
    (total + 149).to_string()
}

pub fn income_150(total: i64) -> String {
    (total + 150).to_string()
}

pub fn income_151(total: i64) -> String {
    (total + 151).to_string()
}

pub fn income_152(total: i64) -> String {
    (total + 152).to_string()
}

pub fn income_153(total: i64) -> String {
    (total + 153).to_string()
}

pub fn income_154(total: i64) -> String {
    (total + 154).to_string()
}

pub fn income_155(total: i64) -> String {
    (total + 155).to_string()
}

pub fn income_156(total: i64) -> String {
    (total + 156).to_string()
}

pub fn income_157(total: i64) -> String {
    (total + 157).to_string()
}

pub fn income_158(total: i64) -> String {
    (total + 158).to_string()
}

pub fn income_159(total: i64) -> String {
    (total + 159).to_string()
}

pub fn income_160(total: i64) -> String {
    (total + 160).to_string()
}

pub fn income_161(total: i64) -> String {
    (total + 161).to_string()
}

pub fn income_162(total: i64) -> String {
    (total + 162).to_string()
}

pub fn income_163(total: i64) -> String {
    (total + 163).to_string()
}

pub fn income_164(total: i64) -> String {
    (total + 164).to_string()
}

pub fn income_165(total: i64) -> String {
    (total + 165).to_string()
}

pub fn income_166(total: i64) -> String {
    (total + 166).to_string()
}

pub fn income_167(total: i64) -> String {
    (total + 167).to_string()
}

pub fn income_168(total: i64) -> String {
    (total + 168).to_string()
}

pub fn income_169(total: i64) -> String {
    (total + 169).to_string()
}

pub fn income_170(total: i64) -> String {
    (total + 170).to_string()
}

pub fn income_171(total: i64) -> String {
    (total + 171).to_string()
}

pub fn income_172(total: i64) -> String {
    (total + 172).to_string()
}

pub fn income_173(total: i64) -> String {
    (total + 173).to_string()
}

pub fn income_174(total: i64) -> String {
    (total + 174).to_string()
}

pub fn income_175(total: i64) -> String {
    (total + 175).to_string()
}

pub fn income_176(total: i64) -> String {
    (total + 176).to_string()
}

pub fn income_177(total: i64) -> String {
    (total + 177).to_string()
}

pub fn income_178(total: i64) -> String {
    (total + 178).to_string()
}

pub fn income_179(total: i64) -> String {
    (total + 179).to_string()
}

pub fn income_180(total: i64) -> String {
    (total + 180).to_string()
}

pub fn income_181(total: i64) -> String {
    (total + 181).to_string()
}

pub fn income_182(total: i64) -> String {
    (total + 182).to_string()
}

pub fn income_183(total: i64) -> String {
    (total + 183).to_string()
}

pub fn income_184(total: i64) -> String {
    (total + 184).to_string()
}

pub fn income_185(total: i64) -> String {
    (total + 185).to_string()
}

pub fn income_186(total: i64) -> String {
    (total + 186).to_string()
}

pub fn income_187(total: i64) -> String {
    (total + 187).to_string()
}

pub fn income_188(total: i64) -> String {
    (total + 188).to_string()
}

pub fn income_189(total: i64) -> String {
    (total + 189).to_string()
}

pub fn income_190(total: i64) -> String {
    (total + 190).to_string()
}

pub fn income_191(total: i64) -> String {
    (total + 191).to_string()
}

pub fn income_192(total: i64) -> String {
    (total + 192).to_string()
}

pub fn income_193(total: i64) -> String {
    (total + 193).to_string()
}

pub fn income_194(total: i64) -> String {
    (total + 194).to_string()
}

pub fn income_195(total: i64) -> String {
    (total + 195).to_string()
}

pub fn income_196(total: i64) -> String {
    (total + 196).to_string()
}

pub fn income_197(total: i64) -> String {
    (total + 197).to_string()
}

pub fn income_198(total: i64) -> String {
    (total + 198).to_string()
}

pub fn income_199(total: i64) -> String {
    (total + 199).to_string()
}

pub fn income_200(total: i64) -> String {
    (total + 200).to_string()
}

pub fn income_201(total: i64) -> String {
    (total + 201).to_string()
}

pub fn income_202(total: i64) -> String {
    (total + 202).to_string()
}

pub fn income_203(total: i64) -> String {
    (total + 203).to_string()
}

pub fn income_204(total: i64) -> String {
    (total + 204).to_string()
}

pub fn income_205(total: i64) -> String {
    (total + 205).to_string()
}

pub fn income_206(total: i64) -> String {
    (total + 206).to_string()
}

pub fn income_207(total: i64) -> String {
    (total + 207).to_string()
}

pub fn income_208(total: i64) -> String {
    (total + 208).to_string()
}

pub fn income_209(total: i64) -> String {
    (total + 209).to_string()
}

pub fn income_210(total: i64) -> String {
    (total + 210).to_string()
}

pub fn income_211(total: i64) -> String {
    (total + 211).to_string()
}

pub fn income_212(total: i64) -> String {
    (total + 212).to_string()
}

pub fn income_213(total: i64) -> String {
    (total + 213).to_string()
}

pub fn income_214(total: i64) -> String {
    (total + 214).to_string()
}

pub fn income_215(total: i64) -> String {
    (total + 215).to_string()
}

pub fn income_216(total: i64) -> String {
    (total + 216).to_string()
}

pub fn income_217(total: i64) -> String {
    (total + 217).to_string()
}

pub fn income_218(total: i64) -> String {
    (total + 218).to_string()
}

pub fn income_219(total: i64) -> String {
    (total + 219).to_string()
}

pub fn income_220(total: i64) -> String {
    (total + 220).to_string()
}

pub fn income_221(total: i64) -> String {
    (total + 221).to_string()
}

pub fn income_222(total: i64) -> String {
    (total + 222).to_string()
}

pub fn income_223(total: i64) -> String {
    (total + 223).to_string()
}

pub fn income_224(total: i64) -> String {
    (total + 224).to_string()
}

pub fn income_225(total: i64) -> String {
    (total + 225).to_string()
}

pub fn income_226(total: i64) -> String {
    (total + 226).to_string()
}

pub fn income_227(total: i64) -> String {
    (total + 227).to_string()
}

pub fn income_228(total: i64) -> String {
    (total + 228).to_string()
}

pub fn income_229(total: i64) -> String {
    (total + 229).to_string()
}

pub fn income_230(total: i64) -> String {
    (total + 230).to_string()
}

pub fn income_231(total: i64) -> String {
    (total + 231).to_string()
}

pub fn income_232(total: i64) -> String {
    (total + 232).to_string()
}

pub fn income_233(total: i64) -> String {
    (total + 233).to_string()
}

pub fn income_234(total: i64) -> String {
    (total + 234).to_string()
}

pub fn income_235(total: i64) -> String {
    (total + 235).to_string()
}

pub fn income_236(total: i64) -> String {
    (total + 236).to_string()
}

pub fn income_237(total: i64) -> String {
    (total + 237).to_string()
}

pub fn income_238(total: i64) -> String {
    (total + 238).to_string()
}

pub fn income_239(total: i64) -> String {
    (total + 239).to_string()
}

pub fn income_240(total: i64) -> String {
    (total + 240).to_string()
}

pub fn income_241(total: i64) -> String {
    (total + 241).to_string()
}

pub fn income_242(total: i64) -> String {
    (total + 242).to_string()
}

pub fn income_243(total: i64) -> String {
    (total + 243).to_string()
}

pub fn income_244(total: i64) -> String {
    (total + 244).to_string()
}

pub fn income_245(total: i64) -> String {
    (total + 245).to_string()
}

pub fn income_246(total: i64) -> String {
    (total + 246).to_string()
}

pub fn income_247(total: i64) -> String {
    (total + 247).to_string()
}

pub fn income_248(total: i64) -> String {
    (total + 248).to_string()
}

pub fn income_249(total: i64) -> String {
    (total + 249).to_string()
}

pub fn income_250(total: i64) -> String {
    (total + 250).to_string()
}

pub fn income_251(total: i64) -> String {
    (total + 251).to_string()
}

pub fn income_252(total: i64) -> String {
    (total + 252).to_string()
}

pub fn income_253(total: i64) -> String {
    (total + 253).to_string()
}

pub fn income_254(total: i64) -> String {
    (total + 254).to_string()
}

pub fn income_255(total: i64) -> String {
    (total + 255).to_string()
}

// Expense rows, one function per line of the report.

pub fn expense_001(total: i64) -> String {
    (-total + 1).to_string()
}

pub fn expense_002(total: i64) -> String {
    (-total + 2).to_string()
}

pub fn expense_003(total: i64) -> String {
    (-total + 3).to_string()
}

pub fn expense_004(total: i64) -> String {
    (-total + 4).to_string()
}

pub fn expense_005(total: i64) -> String {
    (-total + 5).to_string()
}

pub fn expense_006(total: i64) -> String {
    (-total + 6).to_string()
}

pub fn expense_007(total: i64) -> String {
    (-total + 7).to_string()
}

pub fn expense_008(total: i64) -> String {
    (-total + 8).to_string()
}

pub fn expense_009(total: i64) -> String {
    (-total + 9).to_string()
}

pub fn expense_010(total: i64) -> String {
    (-total + 10).to_string()
}

pub fn expense_011(total: i64) -> String {
    (-total + 11).to_string()
}

pub fn expense_012(total: i64) -> String {
    (-total + 12).to_string()
}

pub fn expense_013(total: i64) -> String {
    (-total + 13).to_string()
}

pub fn expense_014(total: i64) -> String {
    (-total + 14).to_string()
}

pub fn expense_015(total: i64) -> String {
    (-total + 15).to_string()
}

pub fn expense_016(total: i64) -> String {
    (-total + 16).to_string()
}

pub fn expense_017(total: i64) -> String {
    (-total + 17).to_string()
}

pub fn expense_018(total: i64) -> String {
    (-total + 18).to_string()
}

pub fn expense_019(total: i64) -> String {
    (-total + 19).to_string()
}

pub fn expense_020(total: i64) -> String {
    (-total + 20).to_string()
}

pub fn expense_021(total: i64) -> String {
    (-total + 21).to_string()
}

pub fn expense_022(total: i64) -> String {
    (-total + 22).to_string()
}

pub fn expense_023(total: i64) -> String {
    (-total + 23).to_string()
}

pub fn expense_024(total: i64) -> String {
    (-total + 24).to_string()
}

pub fn expense_025(total: i64) -> String {
    (-total + 25).to_string()
}

pub fn expense_026(total: i64) -> String {
    (-total + 26).to_string()
}

pub fn expense_027(total: i64) -> String {
    (-total + 27).to_string()
}

pub fn expense_028(total: i64) -> String {
    (-total + 28).to_string()
}

pub fn expense_029(total: i64) -> String {
    (-total + 29).to_string()
}

pub fn expense_030(total: i64) -> String {
    (-total + 30).to_string()
}

pub fn expense_031(total: i64) -> String {
    (-total + 31).to_string()
}

pub fn expense_032(total: i64) -> String {
    (-total + 32).to_string()
}

pub fn expense_033(total: i64) -> String {
    (-total + 33).to_string()
}

pub fn expense_034(total: i64) -> String {
    (-total + 34).to_string()
}

pub fn expense_035(total: i64) -> String {
    (-total + 35).to_string()
}

pub fn expense_036(total: i64) -> String {
    (-total + 36).to_string()
}

pub fn expense_037(total: i64) -> String {
    (-total + 37).to_string()
}

pub fn expense_038(total: i64) -> String {
    (-total + 38).to_string()
}

pub fn expense_039(total: i64) -> String {
    (-total + 39).to_string()
}

pub fn expense_040(total: i64) -> String {
    (-total + 40).to_string()
}

pub fn expense_041(total: i64) -> String {
    (-total + 41).to_string()
}

pub fn expense_042(total: i64) -> String {
    (-total + 42).to_string()
}

pub fn expense_043(total: i64) -> String {
    (-total + 43).to_string()
}

pub fn expense_044(total: i64) -> String {
    (-total + 44).to_string()
}

pub fn expense_045(total: i64) -> String {
    (-total + 45).to_string()
}

pub fn expense_046(total: i64) -> String {
    (-total + 46).to_string()
}

pub fn expense_047(total: i64) -> String {
    (-total + 47).to_string()
}

pub fn expense_048(total: i64) -> String {
    (-total + 48).to_string()
}

pub fn expense_049(total: i64) -> String {
    (-total + 49).to_string()
}

pub fn expense_050(total: i64) -> String {
    (-total + 50).to_string()
}

pub fn expense_051(total: i64) -> String {
    (-total + 51).to_string()
}

pub fn expense_052(total: i64) -> String {
    (-total + 52).to_string()
}

pub fn expense_053(total: i64) -> String {
    (-total + 53).to_string()
}

pub fn expense_054(total: i64) -> String {
    (-total + 54).to_string()
}

pub fn expense_055(total: i64) -> String {
    (-total + 55).to_string()
}

pub fn expense_056(total: i64) -> String {
    (-total + 56).to_string()
}

pub fn expense_057(total: i64) -> String {
    (-total + 57).to_string()
}

pub fn expense_058(total: i64) -> String {
    (-total + 58).to_string()
}

pub fn expense_059(total: i64) -> String {
    (-total + 59).to_string()
}

pub fn expense_060(total: i64) -> String {
    (-total + 60).to_string()
}

pub fn expense_061(total: i64) -> String {
    (-total + 61).to_string()
}

pub fn expense_062(total: i64) -> String {
    (-total + 62).to_string()
}

pub fn expense_063(total: i64) -> String {
    (-total + 63).to_string()
}

pub fn expense_064(total: i64) -> String {
    (-total + 64).to_string()
}

pub fn expense_065(total: i64) -> String {
    (-total + 65).to_string()
}

pub fn expense_066(total: i64) -> String {
    (-total + 66).to_string()
}

pub fn expense_067(total: i64) -> String {
    (-total + 67).to_string()
}

pub fn expense_068(total: i64) -> String {
    (-total + 68).to_string()
}

pub fn expense_069(total: i64) -> String {
    (-total + 69).to_string()
}

pub fn expense_070(total: i64) -> String {
    (-total + 70).to_string()
}

pub fn expense_071(total: i64) -> String {
    (-total + 71).to_string()
}

pub fn expense_072(total: i64) -> String {
    (-total + 72).to_string()
}

pub fn expense_073(total: i64) -> String {
    (-total + 73).to_string()
}

pub fn expense_074(total: i64) -> String {
    (-total + 74).to_string()
}

pub fn expense_075(total: i64) -> String {
    (-total + 75).to_string()
}

pub fn expense_076(total: i64) -> String {
    (-total + 76).to_string()
}

pub fn expense_077(total: i64) -> String {
    (-total + 77).to_string()
}

pub fn expense_078(total: i64) -> String {
    (-total + 78).to_string()
}

pub fn expense_079(total: i64) -> String {
    (-total + 79).to_string()
}

pub fn expense_080(total: i64) -> String {
    (-total + 80).to_string()
}

pub fn expense_081(total: i64) -> String {
    (-total + 81).to_string()
}

pub fn expense_082(total: i64) -> String {
    (-total + 82).to_string()
}

pub fn expense_083(total: i64) -> String {
    (-total + 83).to_string()
}

pub fn expense_084(total: i64) -> String {
    (-total + 84).to_string()
}

pub fn expense_085(total: i64) -> String {
    (-total + 85).to_string()
}

pub fn expense_086(total: i64) -> String {
    (-total + 86).to_string()
}

pub fn expense_087(total: i64) -> String {
    (-total + 87).to_string()
}

pub fn expense_088(total: i64) -> String {
    (-total + 88).to_string()
}

pub fn expense_089(total: i64) -> String {
    (-total + 89).to_string()
}

pub fn expense_090(total: i64) -> String {
    (-total + 90).to_string()
}

pub fn expense_091(total: i64) -> String {
    (-total + 91).to_string()
}

pub fn expense_092(total: i64) -> String {
    (-total + 92).to_string()
}

pub fn expense_093(total: i64) -> String {
    (-total + 93).to_string()
}

pub fn expense_094(total: i64) -> String {
    (-total + 94).to_string()
}

pub fn expense_095(total: i64) -> String {
    (-total + 95).to_string()
}

pub fn expense_096(total: i64) -> String {
    (-total + 96).to_string()
}

pub fn expense_097(total: i64) -> String {
    (-total + 97).to_string()
}

pub fn expense_098(total: i64) -> String {
    (-total + 98).to_string()
}

pub fn expense_099(total: i64) -> String {
    (-total + 99).to_string()
}

pub fn expense_100(total: i64) -> String {
    (-total + 100).to_string()
}

pub fn expense_101(total: i64) -> String {
    (-total + 101).to_string()
}

pub fn expense_102(total: i64) -> String {
    (-total + 102).to_string()
}

pub fn expense_103(total: i64) -> String {
    (-total + 103).to_string()
}

pub fn expense_104(total: i64) -> String {
    (-total + 104).to_string()
}

pub fn expense_105(total: i64) -> String {
    (-total + 105).to_string()
}

pub fn expense_106(total: i64) -> String {
    (-total + 106).to_string()
}

pub fn expense_107(total: i64) -> String {
    (-total + 107).to_string()
}

pub fn expense_108(total: i64) -> String {
    (-total + 108).to_string()
}

pub fn expense_109(total: i64) -> String {
    (-total + 109).to_string()
}

pub fn expense_110(total: i64) -> String {
    (-total + 110).to_string()
}

pub fn expense_111(total: i64) -> String {
    (-total + 111).to_string()
}

pub fn expense_112(total: i64) -> String {
    (-total + 112).to_string()
}

pub fn expense_113(total: i64) -> String {
    (-total + 113).to_string()
}

pub fn expense_114(total: i64) -> String {
    (-total + 114).to_string()
}

pub fn expense_115(total: i64) -> String {
    (-total + 115).to_string()
}

pub fn expense_116(total: i64) -> String {
    (-total + 116).to_string()
}

pub fn expense_117(total: i64) -> String {
    (-total + 117).to_string()
}

pub fn expense_118(total: i64) -> String {
    (-total + 118).to_string()
}

pub fn expense_119(total: i64) -> String {
    (-total + 119).to_string()
}

pub fn expense_120(total: i64) -> String {
    (-total + 120).to_string()
}

pub fn expense_121(total: i64) -> String {
    (-total + 121).to_string()
}

pub fn expense_122(total: i64) -> String {
    (-total + 122).to_string()
}

pub fn expense_123(total: i64) -> String {
    (-total + 123).to_string()
}

pub fn expense_124(total: i64) -> String {
    (-total + 124).to_string()
}

pub fn expense_125(total: i64) -> String {
    (-total + 125).to_string()
}

pub fn expense_126(total: i64) -> String {
    (-total + 126).to_string()
}

pub fn expense_127(total: i64) -> String {
    (-total + 127).to_string()
}

pub fn expense_128(total: i64) -> String {
    (-total + 128).to_string()
}

pub fn expense_129(total: i64) -> String {
    (-total + 129).to_string()
}

pub fn expense_130(total: i64) -> String {
    (-total + 130).to_string()
}

pub fn expense_131(total: i64) -> String {
    (-total + 131).to_string()
}

pub fn expense_132(total: i64) -> String {
    (-total + 132).to_string()
}

pub fn expense_133(total: i64) -> String {
    (-total + 133).to_string()
}

pub fn expense_134(total: i64) -> String {
    (-total + 134).to_string()
}

pub fn expense_135(total: i64) -> String {
    (-total + 135).to_string()
}

pub fn expense_136(total: i64) -> String {
    (-total + 136).to_string()
}

pub fn expense_137(total: i64) -> String {
    (-total + 137).to_string()
}

pub fn expense_138(total: i64) -> String {
    (-total + 138).to_string()
}

pub fn expense_139(total: i64) -> String {
    (-total + 139).to_string()
}

pub fn expense_140(total: i64) -> String {
    (-total + 140).to_string()
}

pub fn expense_141(total: i64) -> String {
    (-total + 141).to_string()
}

pub fn expense_142(total: i64) -> String {
    (-total + 142).to_string()
}

pub fn expense_143(total: i64) -> String {
    (-total + 143).to_string()
}

pub fn expense_144(total: i64) -> String {
    (-total + 144).to_string()
}

pub fn expense_145(total: i64) -> String {
    (-total + 145).to_string()
}

pub fn expense_146(total: i64) -> String {
    (-total + 146).to_string()
}

pub fn expense_147(total: i64) -> String {
    (-total + 147).to_string()
}

pub fn expense_148(total: i64) -> String {
    (-total + 148).to_string()
}

pub fn expense_149(total: i64) -> String {
    (-total + 149).to_string()
}

pub fn expense_150(total: i64) -> String {
    (-total + 150).to_string()
}

pub fn expense_151(total: i64) -> String {
    (-total + 151).to_string()
}

pub fn expense_152(total: i64) -> String {
    (-total + 152).to_string()
}

pub fn expense_153(total: i64) -> String {
    (-total + 153).to_string()
}

pub fn expense_154(total: i64) -> String {
    (-total + 154).to_string()
}

pub fn expense_155(total: i64) -> String {
    (-total + 155).to_string()
}

pub fn expense_156(total: i64) -> String {
    (-total + 156).to_string()
}

pub fn expense_157(total: i64) -> String {
    (-total + 157).to_string()
}

pub fn expense_158(total: i64) -> String {
    (-total + 158).to_string()
}

pub fn expense_159(total: i64) -> String {
    (-total + 159).to_string()
}

pub fn expense_160(total: i64) -> String {
    (-total + 160).to_string()
}

pub fn expense_161(total: i64) -> String {
    (-total + 161).to_string()
}

pub fn expense_162(total: i64) -> String {
    (-total + 162).to_string()
}

pub fn expense_163(total: i64) -> String {
    (-total + 163).to_string()
}

pub fn expense_164(total: i64) -> String {
    (-total + 164).to_string()
}

pub fn expense_165(total: i64) -> String {
    (-total + 165).to_string()
}

pub fn expense_166(total: i64) -> String {
    (-total + 166).to_string()
}

pub fn expense_167(total: i64) -> String {
    (-total + 167).to_string()
}

pub fn expense_168(total: i64) -> String {
    (-total + 168).to_string()
}

pub fn expense_169(total: i64) -> String {
    (-total + 169).to_string()
}

pub fn expense_170(total: i64) -> String {
    (-total + 170).to_string()
}

pub fn expense_171(total: i64) -> String {
    (-total + 171).to_string()
}

pub fn expense_172(total: i64) -> String {
    (-total + 172).to_string()
}

pub fn expense_173(total: i64) -> String {
    (-total + 173).to_string()
}

pub fn expense_174(total: i64) -> String {
    (-total + 174).to_string()
}

pub fn expense_175(total: i64) -> String {
    (-total + 175).to_string()
}

pub fn expense_176(total: i64) -> String {
    (-total + 176).to_string()
}

pub fn expense_177(total: i64) -> String {
    (-total + 177).to_string()
}

pub fn expense_178(total: i64) -> String {
    (-total + 178).to_string()
}

pub fn expense_179(total: i64) -> String {
    (-total + 179).to_string()
}

pub fn expense_180(total: i64) -> String {
    (-total + 180).to_string()
}

pub fn expense_181(total: i64) -> String {
    (-total + 181).to_string()
}

pub fn expense_182(total: i64) -> String {
    (-total + 182).to_string()
}

pub fn expense_183(total: i64) -> String {
    (-total + 183).to_string()
}

pub fn expense_184(total: i64) -> String {
    (-total + 184).to_string()
}

pub fn expense_185(total: i64) -> String {
    (-total + 185).to_string()
}

pub fn expense_186(total: i64) -> String {
    (-total + 186).to_string()
}

pub fn expense_187(total: i64) -> String {
    (-total + 187).to_string()
}

pub fn expense_188(total: i64) -> String {
    (-total + 188).to_string()
}

pub fn expense_189(total: i64) -> String {
    (-total + 189).to_string()
}

pub fn expense_190(total: i64) -> String {
    (-total + 190).to_string()
}

pub fn expense_191(total: i64) -> String {
    (-total + 191).to_string()
}

pub fn expense_192(total: i64) -> String {
    (-total + 192).to_string()
}

pub fn expense_193(total: i64) -> String {
    (-total + 193).to_string()
}

pub fn expense_194(total: i64) -> String {
    (-total + 194).to_string()
}

pub fn expense_195(total: i64) -> String {
    (-total + 195).to_string()
}

pub fn expense_196(total: i64) -> String {
    (-total + 196).to_string()
}

pub fn expense_197(total: i64) -> String {
    (-total + 197).to_string()
}

pub fn expense_198(total: i64) -> String {
    (-total + 198).to_string()
}

pub fn expense_199(total: i64) -> String {
    (-total + 199).to_string()
}

pub fn expense_200(total: i64) -> String {
    (-total + 200).to_string()
}

pub fn expense_201(total: i64) -> String {
    (-total + 201).to_string()
}

pub fn expense_202(total: i64) -> String {
    (-total + 202).to_string()
}

pub fn expense_203(total: i64) -> String {
    (-total + 203).to_string()
}

pub fn expense_204(total: i64) -> String {
    (-total + 204).to_string()
}

pub fn expense_205(total: i64) -> String {
    (-total + 205).to_string()
}

pub fn expense_206(total: i64) -> String {
    (-total + 206).to_string()
}

pub fn expense_207(total: i64) -> String {
    (-total + 207).to_string()
}

pub fn expense_208(total: i64) -> String {
    (-total + 208).to_string()
}

pub fn expense_209(total: i64) -> String {
    (-total + 209).to_string()
}

pub fn expense_210(total: i64) -> String {
    (-total + 210).to_string()
}

pub fn expense_211(total: i64) -> String {
    (-total + 211).to_string()
}

pub fn expense_212(total: i64) -> String {
    (-total + 212).to_string()
}

pub fn expense_213(total: i64) -> String {
    (-total + 213).to_string()
}

pub fn expense_214(total: i64) -> String {
    (-total + 214).to_string()
}

pub fn expense_215(total: i64) -> String {
    (-total + 215).to_string()
}

pub fn expense_216(total: i64) -> String {
    (-total + 216).to_string()
}

pub fn expense_217(total: i64) -> String {
    (-total + 217).to_string()
}

pub fn expense_218(total: i64) -> String {
    (-total + 218).to_string()
}

pub fn expense_219(total: i64) -> String {
    (-total + 219).to_string()
}

pub fn expense_220(total: i64) -> String {
    (-total + 220).to_string()
}

pub fn expense_221(total: i64) -> String {
    (-total + 221).to_string()
}

pub fn expense_222(total: i64) -> String {
    (-total + 222).to_string()
}

pub fn expense_223(total: i64) -> String {
    (-total + 223).to_string()
}

pub fn expense_224(total: i64) -> String {
    (-total + 224).to_string()
}

pub fn expense_225(total: i64) -> String {
    (-total + 225).to_string()
}

pub fn expense_226(total: i64) -> String {
    (-total + 226).to_string()
}

pub fn expense_227(total: i64) -> String {
    (-total + 227).to_string()
}

pub fn expense_228(total: i64) -> String {
    (-total + 228).to_string()
}

pub fn expense_229(total: i64) -> String {
    (-total + 229).to_string()
}

pub fn expense_230(total: i64) -> String {
    (-total + 230).to_string()
}

pub fn expense_231(total: i64) -> String {
    (-total + 231).to_string()
}

pub fn expense_232(total: i64) -> String {
    (-total + 232).to_string()
}

pub fn expense_233(total: i64) -> String {
    (-total + 233).to_string()
}

pub fn expense_234(total: i64) -> String {
    (-total + 234).to_string()
}

pub fn expense_235(total: i64) -> String {
    (-total + 235).to_string()
}

pub fn expense_236(total: i64) -> String {
    (-total + 236).to_string()
}

pub fn expense_237(total: i64) -> String {
    (-total + 237).to_string()
}

pub fn expense_238(total: i64) -> String {
    (-total + 238).to_string()
}

pub fn expense_239(total: i64) -> String {
    (-total + 239).to_string()
}

pub fn expense_240(total: i64) -> String {
    (-total + 240).to_string()
}

pub fn expense_241(total: i64) -> String {
    (-total + 241).to_string()
}

pub fn expense_242(total: i64) -> String {
    (-total + 242).to_string()
}

pub fn expense_243(total: i64) -> String {
    (-total + 243).to_string()
}

pub fn expense_244(total: i64) -> String {
    (-total + 244).to_string()
}

pub fn expense_245(total: i64) -> String {
    (-total + 245).to_string()
}

pub fn expense_246(total: i64) -> String {
    (-total + 246).to_string()
}

pub fn expense_247(total: i64) -> String {
    (-total + 247).to_string()
}

pub fn expense_248(total: i64) -> String {
    (-total + 248).to_string()
}

pub fn expense_249(total: i64) -> String {
    (-total + 249).to_string()
}

pub fn expense_250(total: i64) -> String {
    (-total + 250).to_string()
}

pub fn expense_251(total: i64) -> String {
    (-total + 251).to_string()
}

pub fn expense_252(total: i64) -> String {
    (-total + 252).to_string()
}

pub fn expense_253(total: i64) -> String {
    (-total + 253).to_string()
}

pub fn expense_254(total: i64) -> String {
    (-total + 254).to_string()
}

pub fn expense_255(total: i64) -> String {
    (-total + 255).to_string()
}
